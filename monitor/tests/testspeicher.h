#pragma once
// A tiny in-memory profile store for the settings tests: case-blind names,
// the Windows buffer truncation, and a write that can be made to fail.

#include "platform/profile.h"

#include <map>
#include <utility>

class TestSpeicher final : public platform::ProfileStore {
public:
    void setze(const QString& section, const QString& key, const QString& value)
    {
        m_werte[{section.toLower(), key.toLower()}] = value;
    }
    QString getString(const QString&, const QString& section, const QString& key, const QString& def,
                      int bufferSize) override
    {
        if (log && !m_gelesen)
            log->push_back(QStringLiteral("laden"));
        m_gelesen = true;
        const auto it = m_werte.find({section.toLower(), key.toLower()});
        const QString v = it == m_werte.end() ? def : it->second;
        return v.left(std::max(0, bufferSize - 1));
    }
    platform::WriteResult writeString(const QString& file, const QString& section, const QString& key,
                                      const QString& value) override
    {
        return writeStrings(file, {{section, key, value}});
    }
    platform::WriteResult writeStrings(const QString&, const std::vector<platform::ProfileEntry>& e) override
    {
        ++schreibAufrufe;
        if (log)
            log->push_back(QStringLiteral("speichern"));
        if (!fehler.isEmpty())
            return {false, fehler};
        geschrieben = e;
        for (const auto& x : e)
            setze(x.section, x.key, x.value);
        return {};
    }
    QStringList sections(const QString&) override { return {}; }

    QString fehler; // non-empty: every write fails with this reason
    int schreibAufrufe = 0;
    std::vector<platform::ProfileEntry> geschrieben;
    std::vector<QString>* log = nullptr; // "laden" at the first read, "speichern" at each write

private:
    std::map<std::pair<QString, QString>, QString> m_werte;
    bool m_gelesen = false;
};
