#pragma once
// A Windows metafile held in memory and played through libwmf into an image
// of any size, stretched to it in both directions. It does not edit
// metafiles and keeps no window: the background window asks it for pixels.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace installer {

class WmfBild {
public:
    // nullopt where the file cannot be read or libwmf does not take it.
    static std::optional<WmfBild> ausDatei(const QString& pfad);
    // A metafile among the installer's own resources, by its upper-case
    // name (such as BLAUVERLAUF); nullopt where there is none of that name.
    static std::optional<WmfBild> ausRessource(const QString& name);
    static std::optional<WmfBild> ausDaten(const QByteArray& daten);

    // The picture played into an image of that size; a null image where
    // libwmf fails on it.
    QImage zeichnen(QSize groesse) const;

private:
    explicit WmfBild(QByteArray daten) : m_daten(std::move(daten)) {}
    QByteArray m_daten;
};

} // namespace installer
