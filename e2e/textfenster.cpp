// A plain text window for the end-to-end tests: what is typed into it is
// written to the file named on the command line after every change (to a
// temporary file first, then renamed), so a test reads exactly which keys
// reached it.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: textfenster FILE\n", stderr);
        return 2;
    }
    const QString file = QFile::decodeName(argv[1]);
    QPlainTextEdit edit;
    edit.setWindowTitle(QStringLiteral("Textfenster"));
    edit.setGeometry(600, 60, 500, 300);
    QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit, [&] {
        QSaveFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(edit.toPlainText().toUtf8());
            out.commit();
        }
    });
    edit.show();
    return app.exec();
}
