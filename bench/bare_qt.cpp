// The floor we measure against: a bare Qt 6 program with one window and a
// one-second timer that does nothing. With --text the window also holds a
// label and a button: the least a window with text costs (the first font),
// which the bare window never pays.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    if (text) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Tastenanschläge pro Minute")));
        layout->addWidget(new QPushButton(QStringLiteral("&Start")));
    }
    window.resize(442, 318);
    window.show();
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1000);
    return app.exec();
}
