#include "app/statistiklader.h"

#include <dlfcn.h>

namespace app {

void Statistiklader::zeigen(QWidget* parent)
{
    if (!m_fenster) {
        if (!m_erzeugen) {
            // Found through the program's own library path; kept for good,
            // since its widgets and Qt's plugins may point into it.
            void* bibliothek = ::dlopen(statistik::kBibliothek, RTLD_NOW | RTLD_LOCAL);
            if (bibliothek)
                m_erzeugen =
                    reinterpret_cast<statistik::FensterErzeugen>(::dlsym(bibliothek, statistik::kFensterErzeugen));
            if (!m_erzeugen) {
                const char* grund = ::dlerror();
                m_kontext.meldung(QStringLiteral("Statistik"),
                                  QStringLiteral("Das Fenster „Statistik“ ließ sich nicht laden:\n%1")
                                      .arg(QString::fromLocal8Bit(grund ? grund : "unbekannter Fehler")));
                return;
            }
        }
        m_fenster = m_erzeugen(m_kontext, parent);
        // Its own window in the task bar, not a child kept above the main window.
        m_fenster->setWindowFlag(Qt::Window);
    }
    m_fenster->show();
    m_fenster->raise();
    m_fenster->activateWindow();
}

} // namespace app
