#pragma once
// What the main window and its dialogs share: the Arial pixel fonts, picture
// loading that tolerates a missing picture, the F1 key, the help contexts,
// and a dialog base that routes hints into its own panel while active.

#include "exercises/gui/dialograhmen.h"
#include "platform/services.h"

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <initializer_list>

class QLabel;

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
};

// A null pixmap when the resource is missing; callers keep what they show.
QPixmap ladeBild(const QString& resource);
// F1 anywhere in the window opens help at the given context.
void hilfeTasteEinrichten(QWidget* fenster, const DialogHilfe& hilfe, int kontext);
// Tab order along the list (Qt 6.4 has no list overload of its own).
void tabReihenfolge(std::initializer_list<QWidget*> folge);
// A plain-text label at (x, y), as wide as its text; named when name is set.
QLabel* beschriftung(QWidget* parent, const char* name, const QString& text, int x, int y);
// A plain-text paragraph wrapped inside platz, in Arial of pixel size.
QLabel* absatz(QWidget* parent, const QString& text, const QRect& platz, int pixel);
// A label used as a hint panel: lowered bevel, plain text, left aligned.
QLabel* neuesHinweisPanel(QWidget* parent, const QRect& platz, const QString& text);

// A modal dialog with a hint panel: while active it is the application's
// hint handler; deactivated it removes any handler (the main window installs
// its own again after the dialog).
class HinweisDialog : public QDialog {
    Q_OBJECT
public:
    explicit HinweisDialog(QWidget* parent);

protected:
    void setHintPanel(QLabel* panel) { m_hintPanel = panel; }
    bool event(QEvent* event) override;
    virtual void FormActivate();
    virtual void FormDeactivate();

private:
    QLabel* m_hintPanel = nullptr;
};
