#pragma once
// TProfile: one entry of one section of one INI file, read and written as
// text, Boolean or integer; every read asks the store anew, every write goes
// out at once. It keeps no state besides its four fields and never touches a
// file outside its base folder unless given a full path.

#include "platform/profile.h"

#include <QString>

namespace uebung {

class TProfile {
public:
    // A name without a folder is looked for in basisVerzeichnis (where the
    // platform once used its system folder).
    TProfile(platform::ProfileStore& store, QString basisVerzeichnis);

    QString entry() const { return m_entry; }
    QString fileName() const { return m_fileName; }
    QString section() const { return m_section; }

    void setDefaultText(const QString& text);
    void setEntry(const QString& text);
    void setFileName(const QString& text);
    void setSection(const QString& text);

    QString getText();
    void setText(const QString& text);
    bool getState();
    void setState(bool state);
    qint32 getValue();
    void setValue(qint32 value);

    // True for "TRUE"/"YES" in any case and for exactly "1"; nothing trimmed.
    static bool textToBool(const QString& text);
    static QString boolToText(bool b);

    // The file the component stands for: backslashes read as '/', an existing
    // file matched without regard to case; empty when the name would reach
    // outside the base folder or the component is not complete.
    QString aufgeloesterPfad() const;

private:
    bool vollstaendig() const;

    platform::ProfileStore& m_store;
    QString m_basisVerzeichnis;
    QString m_defaultText;
    QString m_entry;
    QString m_fileName = QStringLiteral("WIN.INI");
    QString m_section;
};

} // namespace uebung
