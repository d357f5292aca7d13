/*
 * Makes a line edit behave as a fixed row of places described by an EditMask. Typed keys, pasted
 * text and input-method commits meet in eingeben, deletions in leeren; both replace characters
 * inside the text, so its length stays that of the mask. setMaskText decides through m_ueberlauf
 * between this mode and a plain one, in which the base class edits a value the mask cannot hold;
 * maskText and both event handlers follow that flag.
 */
#include "dialogs/maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace dialoge {

MaskEdit::MaskEdit(const QString& maske, QWidget* parent) : QLineEdit(parent), m_maske(maske)
{
    // Every edit goes through keyPressEvent; menus and drops would bypass it.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setText(m_maske.leererEditText());
}

QString MaskEdit::maskText() const
{
    return m_ueberlauf ? text() : m_maske.textAus(text());
}

void MaskEdit::setMaskText(const QString& wert)
{
    const std::optional<QString> editText = m_maske.editTextAus(wert);
    m_ueberlauf = !editText;
    if (m_ueberlauf) {
        // Shown whole so that OK without an edit stores the same value.
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), this));
        // Set before setText, which would cut the value at a limit left by an earlier call. The
        // limit is at least the mask's length, so a short value can still grow to that.
        setMaxLength(static_cast<int>(qMax<qsizetype>(wert.size(), m_maske.laenge())));
        setText(wert);
    } else {
        setValidator(nullptr);
        // Back to the QLineEdit default, since an earlier value outside the mask may have lowered
        // it.
        setMaxLength(32767);
        setText(*editText);
    }
    setCursorPosition(0);
    setModified(false);
}

void MaskEdit::eingeben(const QString& zeichen)
{
    QString t = text();
    int pos = cursorPosition();
    if (hasSelectedText()) {
        // leeren rewrites the text and drops the selection, so the start is taken first and t is
        // read again afterwards.
        pos = selectionStart();
        leeren(selectionStart(), selectionEnd());
        t = text();
    }
    bool geaendert = false;
    for (const QChar c : zeichen) {
        pos = m_maske.naechsteStelle(pos);
        if (pos >= m_maske.laenge())
            break;
        // A rejected character uses up no place: in a 99:99 field, pasting 12:30 fills two places,
        // steps over the literal, drops the pasted colon and goes on with the 3.
        if (!m_maske.erlaubt(pos, c))
            continue;
        t[pos] = c;
        ++pos;
        geaendert = true;
    }
    if (!geaendert)
        return;
    setText(t);
    // setText puts the cursor at the end, clears the modified flag and does not emit textEdited,
    // so these three steps have to follow it.
    setCursorPosition(qMin(m_maske.naechsteStelle(pos), m_maske.laenge()));
    setModified(true);
    emit textEdited(t);
}

// Blanks the places from von up to, but not including, bis. Literals in between stay, and bis may
// lie past the end of the mask.
void MaskEdit::leeren(int von, int bis)
{
    QString t = text();
    for (int pos = von; pos < bis && pos < m_maske.laenge(); ++pos) {
        if (!m_maske.istLiteral(pos))
            t[pos] = m_maske.leerZeichen();
    }
    setText(t);
    setCursorPosition(von);
    setModified(true);
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_ueberlauf) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        eingeben(QApplication::clipboard()->text());
        return;
    }
    if (event == QKeySequence::Cut) {
        if (hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            leeren(selectionStart(), selectionEnd());
        }
        return;
    }
    // Word and line deletions would shift the places; they do nothing here.
    if (event == QKeySequence::Undo || event == QKeySequence::Redo || event == QKeySequence::DeleteEndOfLine ||
        event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord ||
        event == QKeySequence::DeleteCompleteLine)
        return;
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (hasSelectedText()) {
            leeren(selectionStart(), selectionEnd());
        } else {
            const int pos = m_maske.vorigeStelle(cursorPosition());
            if (pos >= 0)
                leeren(pos, pos + 1);
        }
        return;
    case Qt::Key_Delete:
        if (hasSelectedText())
            leeren(selectionStart(), selectionEnd());
        else if (cursorPosition() < m_maske.laenge())
            leeren(cursorPosition(), cursorPosition() + 1);
        return;
    default:
        break;
    }
    const QString zeichen = event->text();
    const bool druckbar = !zeichen.isEmpty() && zeichen.at(0).isPrint() &&
                          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (druckbar) {
        eingeben(zeichen);
        return;
    }
    // Navigation, Tab, Return and Esc keep their usual meaning.
    QLineEdit::keyPressEvent(event);
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_ueberlauf) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Text still being composed is ignored; it enters the field once it is committed.
    if (!event->commitString().isEmpty())
        eingeben(event->commitString());
    event->accept();
}

} // namespace dialoge
