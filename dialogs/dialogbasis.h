#pragma once
// What the main window and its dialogs share: picture loading that tolerates
// a missing picture, the help contexts and a few label helpers. The dialog
// base with F1 and the hint panel is platform::FormDialog.

#include "exercises/gui/dialograhmen.h"
#include "platform/gui/formdialog.h"
#include "platform/services.h"

#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QLabel;

namespace dialoge {

namespace hilfekontext {
inline constexpr int Hauptfenster = 100;
inline constexpr int PersoenlicheDaten = 210;
inline constexpr int Einstellungen = 215;
inline constexpr int Willkommen = 225;
inline constexpr int Uebungen = 235;
} // namespace hilfekontext

// The help file and viewer the dialogs open their topics with.
struct DialogHilfe {
    platform::HelpViewer& viewer;
    QString datei;
    void zeige(int kontext) const { viewer.showContext(datei, kontext); }
    // F1 in the dialog opens the topic kontext.
    void einrichten(platform::FormDialog& dialog, int kontext) const { dialog.setHelp(viewer, datei, kontext); }
};

// A null pixmap when the resource is missing; callers keep what they show.
QPixmap ladeBild(const QString& resource);
// Decodes the pictures on threads of their own while it lives; the first
// ladeBild() of each then takes it from there. For the start-up, whose first
// window needs them while it does other work. Its end waits for what is
// still being decoded, so no thread outlives the application object.
class Bildvorrat {
public:
    explicit Bildvorrat(const QStringList& ressourcen);
    ~Bildvorrat();
    Bildvorrat(const Bildvorrat&) = delete;
    Bildvorrat& operator=(const Bildvorrat&) = delete;
};
// Tab order along the list (Qt 6.4 has no list overload of its own).
void tabReihenfolge(std::initializer_list<QWidget*> folge);
// A plain-text label at (x, y), as wide as its text; named when name is set.
QLabel* beschriftung(QWidget* parent, const char* name, const QString& text, int x, int y);
// A plain-text paragraph wrapped inside platz, in Arial of pixel size.
QLabel* absatz(QWidget* parent, const QString& text, const QRect& platz, int pixel);
// A label used as a hint panel: lowered bevel, plain text, left aligned.
QLabel* neuesHinweisPanel(QWidget* parent, const QRect& platz, const QString& text);
// "Pause bis 14:30": how the start button and the tray name a pause for a while.
QString pauseBisText(const QDateTime& ende);

} // namespace dialoge
