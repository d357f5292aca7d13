#include "dialogs/dialogbasis.h"

#include "platform/gui/applicationcache.h"

#include <QImage>
#include <QImageReader>
#include <QLabel>

#include <future>
#include <map>
#include <mutex>

// The pictures live in a static library, whose resource initializer no one
// references; without this call the linker drops them. Outside any
// namespace, as the initializer is.
static void bilderEinbinden()
{
    Q_INIT_RESOURCE(bilder);
}

namespace dialoge {

namespace {

void einbinden()
{
    static const bool eingebunden = [] {
        bilderEinbinden();
        return true;
    }();
    Q_UNUSED(eingebunden);
}

struct Vorrat {
    std::mutex sperre;
    std::map<QString, std::future<QImage>> bilder;
};

Vorrat& vorrat()
{
    static Vorrat v;
    return v;
}

// The program's pictures are PNG files. Named so and without detection, Qt
// takes its own reader at once instead of loading every image plugin first
// to ask whether it claims the file.
QImage liesPng(const QString& ressource)
{
    QImageReader leser(ressource, "png");
    leser.setAutoDetectImageFormat(false);
    return leser.read();
}

} // namespace

Bildvorrat::Bildvorrat(const QStringList& ressourcen)
{
    einbinden(); // before any thread reads the resources
    const std::lock_guard lock(vorrat().sperre);
    for (const QString& r : ressourcen)
        vorrat().bilder.emplace(r, std::async(std::launch::async, [r] { return liesPng(r); }));
}

Bildvorrat::~Bildvorrat()
{
    std::map<QString, std::future<QImage>> offen;
    {
        const std::lock_guard lock(vorrat().sperre);
        offen.swap(vorrat().bilder);
    }
    for (auto& [name, bild] : offen)
        bild.wait();
}

namespace {

struct FertigeBilder;

QPixmap dekodiere(const QString& resource)
{
    einbinden();
    std::future<QImage> vorab;
    {
        const std::lock_guard lock(vorrat().sperre);
        if (const auto it = vorrat().bilder.find(resource); it != vorrat().bilder.end()) {
            vorab = std::move(it->second);
            vorrat().bilder.erase(it);
        }
    }
    if (vorab.valid()) {
        QImage bild = vorab.get();
        if (!bild.isNull())
            return QPixmap::fromImage(std::move(bild));
    }
    return QPixmap::fromImage(liesPng(resource));
}

} // namespace

// Each picture is decoded once and then handed out again.
QPixmap ladeBild(const QString& resource)
{
    return platform::cachedPixmap<FertigeBilder>(resource, [&resource] { return dekodiere(resource); });
}

void tabReihenfolge(std::initializer_list<QWidget*> folge)
{
    QWidget* vorher = nullptr;
    for (QWidget* w : folge) {
        if (vorher)
            QWidget::setTabOrder(vorher, w);
        vorher = w;
    }
}

QLabel* beschriftung(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QLabel* absatz(QWidget* parent, const QString& text, const QRect& platz, int pixel)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(uebung::arial(pixel));
    l->setGeometry(platz);
    return l;
}

QString pauseBisText(const QDateTime& ende)
{
    return QStringLiteral("Pause bis %1").arg(ende.time().toString(QStringLiteral("HH:mm")));
}

QLabel* neuesHinweisPanel(QWidget* parent, const QRect& platz, const QString& text)
{
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(QStringLiteral("HintPanel"));
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setIndent(4);
    panel->setGeometry(platz);
    return panel;
}

} // namespace dialoge
