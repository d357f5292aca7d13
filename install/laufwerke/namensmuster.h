#pragma once
// A name as the script spells it, matched against names as a folder stores
// them without regard to case. Most names are ASCII on both sides; those are
// compared byte by byte without a decode. Any other pair goes through Qt's
// case-blind compare, which also folds letters outside ASCII onto ASCII ones
// (the Kelvin sign onto K).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace installer {

class Namensmuster {
public:
    explicit Namensmuster(const QString& name);

    const QByteArray& roh() const { return m_roh; } // the name as the system spells it
    bool genau(QByteArrayView gespeichert) const { return gespeichert == QByteArrayView(m_roh); }
    bool passt(QByteArrayView gespeichert) const;

private:
    QString m_name;
    QByteArray m_roh;
    bool m_ascii;
};

} // namespace installer
