#include "dialogs/farbtiefe.h"

namespace dialoge {

QString farbtiefeWarnung()
{
    // Lines end with a lone carriage return; the message box shows them as lines.
    return QStringLiteral("Dieses Windows-System arbeitet mit weniger als 256 Farben!\r"
                          "Dadurch können die Bilder zu den Übungen in schlechterer\r"
                          "Qualität dargestellt werden. Die beste Anzeige erhalten\r"
                          "Sie mit 256 oder mehr Farben.");
}

void PruefeFarbtiefe(const platform::Display& anzeige, platform::MessageBox& meldungen)
{
    if (anzeige.colourBits() < 8)
        meldungen.show(platform::MessageKind::Warning, QStringLiteral("Warnung"), farbtiefeWarnung(),
                       platform::MessageButtons::Ok);
}

} // namespace dialoge
