/*
 * Builds the complete about box in its constructor: one centred column with the title picture, the
 * text lines and an OK button. Every widget is a child of the dialog, which deletes them with
 * itself. The object names set here are the handles by which the dialog and its main parts can be
 * found.
 */
#include "dialogs/ueberbox.h"

#include "dialogs/dialogbasis.h"
#include "monitor/lebenszyklus.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialoge {

using namespace monitor;

TUeberBox::TUeberBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UeberBox"));
    setWindowTitle(QStringLiteral("Über ") + kProgrammTitel);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(uebung::arial(13));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* bild = new QLabel(this);
    const QPixmap klein = ladeBild(QStringLiteral(":/bilder/ZEBSMALL.png"));
    // When the picture cannot be loaded, its label stays out of the layout, so the column starts
    // with the product name and no gap.
    if (!klein.isNull()) {
        bild->setPixmap(klein);
        layout->addWidget(bild, 0, Qt::AlignHCenter);
    }
    // Returns the label so that a caller can name it.
    const auto zeile = [&](const QString& text, QFont font) {
        auto* l = new QLabel(text, this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignHCenter);
        l->setFont(font);
        layout->addWidget(l);
        return l;
    };
    zeile(kProgrammTitel, uebung::arial(20, true))->setObjectName(QStringLiteral("LProdukt"));
    zeile(QStringLiteral("Version 1.0"), uebung::arial(13))->setObjectName(QStringLiteral("LVersion"));
    zeile(QStringLiteral("Stand: 12. Mai 1995"), uebung::arial(13));
    layout->addSpacing(8);
    zeile(QStringLiteral("Programm: das Lockerhand-Team"), uebung::arial(13));
    zeile(QStringLiteral("Übungen: eine staatlich anerkannte Sport-Gymnastik-Lehrerin\nund Sporttherapeutin"),
          uebung::arial(13));
    layout->addSpacing(8);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The dialog follows the layout's size hint, so longer text widens it and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace dialoge
