#include "platform/gui/helpwindow.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include <QVBoxLayout>
#include <algorithm>

namespace platform {

namespace {

constexpr const char* linkScheme = "thema";
const QString contentsTitle = QStringLiteral("Inhalt");
const QString kProgrammName = QStringLiteral("Z.E.B. - Lockerhand");

// A picture larger than this is refused rather than decoded.
constexpr int maxImageSide = 4000;

// Serves only the pictures handed to it: the default would read any file
// an <img> named.
class HelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    void clearImages() { m_images.clear(); }
    void addImage(const QUrl& url, const QImage& image) { m_images.insert(url, image); }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::ImageResource && m_images.contains(name))
            return m_images.value(name);
        return {};
    }

private:
    QHash<QUrl, QImage> m_images;
};

// The picture file inside the help file's folder, or empty when it is
// missing or, through a link, lies outside that folder.
QString imageFile(const QString& helpFile, const QString& name)
{
    const QDir folder = QFileInfo(helpFile).absoluteDir();
    const QString canonical = QFileInfo(folder.filePath(name)).canonicalFilePath();
    const QString root = folder.canonicalPath();
    if (canonical.isEmpty() || root.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
        return {};
    return canonical;
}

QImage readImage(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxImageSide || size.height() > maxImageSide)
        return {};
    return reader.read();
}

QString linkHtml(int target, const QString& text)
{
    return QStringLiteral("<a href=\"%1:%2\">%3</a>")
        .arg(QLatin1String(linkScheme))
        .arg(target)
        .arg(text.toHtmlEscaped());
}

// Every text from the file is escaped: the file is never read as markup.
QString paragraphHtml(const HelpParagraph& paragraph)
{
    QString html;
    for (const HelpSpan& span : paragraph.spans)
        html += span.target > 0 ? linkHtml(span.target, span.text) : span.text.toHtmlEscaped();
    return html;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Wide enough for the window pictures at their own size.
    resize(720, 640);

    m_back = new QPushButton(QStringLiteral("&Zurück"), this);
    m_back->setObjectName(QStringLiteral("BZurueck"));
    m_contents = new QPushButton(QStringLiteral("&Inhalt"), this);
    m_contents->setObjectName(QStringLiteral("BInhalt"));
    auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
    close->setObjectName(QStringLiteral("BSchliessen"));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("LThema"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    m_title->setFont(titleFont);

    m_text = new HelpBrowser(this);
    m_text->setObjectName(QStringLiteral("TBText"));
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    m_text->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_title);
    layout->addWidget(m_text, 1);

    connect(m_back, &QPushButton::clicked, this, [this] { goBack(); });
    connect(m_contents, &QPushButton::clicked, this, [this] { showContents(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_text, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    render();
}

void HelpWindow::setHelpDocument(const HelpDocument& document, const QString& filePath)
{
    m_document = document;
    m_filePath = filePath;
    m_history.clear();
    m_current = nothingShown;
    render();
}

void HelpWindow::updateHelpDocument(const HelpDocument& document)
{
    m_document = document;
    render();
}

void HelpWindow::showContext(int context)
{
    const int next = m_document.topic(context) ? context : contentsPage;
    if (m_current != nothingShown && next != m_current)
        m_history.append(m_current);
    m_current = next;
    render();
}

bool HelpWindow::goBack()
{
    if (m_history.isEmpty())
        return false;
    m_current = m_history.takeLast();
    render();
    return true;
}

QString HelpWindow::currentTitle() const
{
    return m_title->text();
}

QString HelpWindow::shownText() const
{
    return m_text->toPlainText();
}

void HelpWindow::openLink(const QUrl& url)
{
    if (url.scheme() != QLatin1String(linkScheme))
        return; // the file never leads outside itself
    bool ok = false;
    const int context = url.path().toInt(&ok);
    showContext(ok ? context : contentsPage);
}

int HelpWindow::imageWidthLimit() const
{
    // Room inside the text area's frame, less its document margins and the
    // scroll bar, counted whether it shows or not: a picture scaled to the
    // room never makes the bar come and go, nor the room with it.
    const int room = m_text->contentsRect().width() - m_text->verticalScrollBar()->sizeHint().width() -
                     2 * static_cast<int>(m_text->document()->documentMargin()) - 4;
    return std::max(240, room);
}

QString HelpWindow::imageHtml(const HelpParagraph& paragraph, int number)
{
    const QString path = imageFile(m_filePath, paragraph.image);
    QImage image = path.isEmpty() ? QImage() : readImage(path);
    QString html;
    if (image.isNull()) {
        m_missingImages << paragraph.image;
        html =
            QStringLiteral("<p><i>(Bild \u201E%1\u201C nicht gefunden)</i></p>").arg(paragraph.image.toHtmlEscaped());
    } else {
        m_shownImages << paragraph.image;
        const int limit = imageWidthLimit();
        if (image.width() > limit)
            image = image.scaledToWidth(limit, Qt::SmoothTransformation);
        const QUrl url(QStringLiteral("bild:%1").arg(number));
        static_cast<HelpBrowser*>(m_text)->addImage(url, image);
        html = QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                   .arg(url.toString())
                   .arg(image.width())
                   .arg(image.height());
    }
    if (!paragraph.spans.isEmpty())
        html += QStringLiteral("<p align=\"center\"><i>%1</i></p>").arg(paragraphHtml(paragraph));
    return html;
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Pictures follow the width of the text area, also its first one: a
    // topic is put together before the window is laid out and shown, when
    // the area still has its small default size. The reading place stays.
    if (watched == m_text && event->type() == QEvent::Resize && !m_shownImages.isEmpty() &&
        imageWidthLimit() != m_renderedWidth) {
        const int position = m_text->verticalScrollBar()->value();
        render();
        m_text->verticalScrollBar()->setValue(position);
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::render()
{
    QString html;
    m_shownImages.clear();
    m_missingImages.clear();
    static_cast<HelpBrowser*>(m_text)->clearImages();
    m_renderedWidth = imageWidthLimit();
    const HelpTopic* topic = m_document.topic(m_current);
    if (topic) {
        m_title->setText(topic->title);
        bool inList = false;
        int images = 0;
        for (const HelpParagraph& paragraph : topic->paragraphs) {
            if (paragraph.listItem && !inList)
                html += QStringLiteral("<ul>");
            if (!paragraph.listItem && inList)
                html += QStringLiteral("</ul>");
            inList = paragraph.listItem;
            if (!paragraph.image.isEmpty())
                html += imageHtml(paragraph, ++images);
            else if (!paragraph.lines.isEmpty())
                html += QStringLiteral("<pre>%1</pre>").arg(paragraph.lines.join(u'\n').toHtmlEscaped());
            else
                html += paragraph.listItem ? QStringLiteral("<li>%1</li>").arg(paragraphHtml(paragraph))
                                           : QStringLiteral("<p>%1</p>").arg(paragraphHtml(paragraph));
        }
        if (inList)
            html += QStringLiteral("</ul>");
    } else {
        m_title->setText(contentsTitle);
        if (m_document.topics.isEmpty()) {
            html = QStringLiteral("<p>Diese Hilfedatei enthält keine Themen.</p>");
        } else {
            html = QStringLiteral("<p>Wählen Sie ein Thema:</p><ul>");
            for (const HelpTopic& t : m_document.topics)
                html += QStringLiteral("<li>%1</li>").arg(linkHtml(t.context, t.title));
            html += QStringLiteral("</ul>");
        }
    }
    m_text->setHtml(html);
    // The topic in the title lets the user tell help windows apart in a task bar.
    setWindowTitle(m_title->text() + QStringLiteral(" – Hilfe – ") + kProgrammName);
    m_back->setEnabled(canGoBack());
    m_contents->setEnabled(currentContext() != contentsPage);
}

} // namespace platform
