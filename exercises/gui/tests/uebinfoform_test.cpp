// The group notes opened from the exercise dialog.
#include "testumgebung.h"

#include "exercises/gui/uebungform.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace uebung;

TEST(UebInfoForm, NotizenDerGruppe)
{
    struct Fall {
        const char* name;
        QString schluessel;
        QString name_;
        QString notizen;
    };
    // A lone full stop comes out as a line holding one space, so "Erst", ".", "Dann" is expected
    // as "Erst\n \nDann". A truly empty entry ends the list, and "Nie" after it must not appear.
    const std::vector<Fall> faelle = {
        {"a full stop stands for an empty line", "Name=Kräftigung\nInfo01=Erst\nInfo02=.\nInfo03=Dann\n", "Kräftigung",
         "Erst\n \nDann"},
        {"the first empty line ends the notes", "Name=K\nInfo01=Erst\nInfo02=\nInfo03=Nie\n", "K", "Erst"},
        {"no name, no notes", "", "", ""},
        {"markup shown as written", "Name=<b>X</b>\nInfo01=<i>y</i>\n", "<b>X</b>", "<i>y</i>"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Testumgebung u;
        // The case's keys land in [A], the second section and so group index 1. The first section
        // is a decoy: if the dialog read the wrong group, "Falsch" would show up.
        u.schreibeKatalog(QStringLiteral("[Andere]\nName=Falsch\nInfo01=Falsch\n[A]\nAnzahl=1\n") + fall.schluessel);
        TUebungForm form(u.kontext, nullptr);
        form.setzeGruppe(1);
        QString name, notizen, titel;
        bool bild = false, schlicht = false, aktiv = false;
        ModalScript skript(ModalScript::Unexpected::Leave);
        // The script has to stand before SBInfoClick, which returns only after the notes are
        // closed. Everything to be checked is copied into locals while the dialog is still open.
        skript.then(QStringLiteral("UebInfoForm"), [&](QWidget* w) {
            titel = w->windowTitle();
            auto* label = w->findChild<QLabel*>(QStringLiteral("UebInfoName"));
            name = label->text();
            schlicht = label->textFormat() == Qt::PlainText;
            notizen = w->findChild<QPlainTextEdit*>(QStringLiteral("UebInfoMemo"))->toPlainText();
            bild = !w->findChild<QLabel*>(QStringLiteral("UebInfoImage"))->pixmap().isNull();
            aktiv = u.eventAktiv;
            // F1 comes before the OK click, since the help request must be made from the open
            // notes; it is checked below as context 235, requested once.
            QTest::keyClick(w, Qt::Key_F1);
            klicke(w, "BOK");
        });
        form.SBInfoClick();
        ASSERT_TRUE(skript.failure().isEmpty()) << skript.failure().toStdString();
        EXPECT_EQ(titel, QStringLiteral("Übungs-Informationen"));
        EXPECT_EQ(name, fall.name_);
        EXPECT_EQ(notizen, fall.notizen);
        EXPECT_TRUE(schlicht);
        EXPECT_TRUE(bild);
        EXPECT_TRUE(aktiv) << "the exercise dialog behind it still holds EventAktiv";
        EXPECT_EQ(u.hilfe.contexts(), std::vector<int>{235});
    }
}
