#include "platform/gui/helpwindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

namespace {

constexpr const char* linkScheme = "thema";
const QString contentsTitle = QStringLiteral("Inhalt");
const QString kProgrammName = QStringLiteral("Z.E.B. - Lockerhand");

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
    resize(560, 480);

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

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("TBText"));
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);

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

void HelpWindow::render()
{
    QString html;
    const HelpTopic* topic = m_document.topic(m_current);
    if (topic) {
        m_title->setText(topic->title);
        bool inList = false;
        for (const HelpParagraph& paragraph : topic->paragraphs) {
            if (paragraph.listItem && !inList)
                html += QStringLiteral("<ul>");
            if (!paragraph.listItem && inList)
                html += QStringLiteral("</ul>");
            inList = paragraph.listItem;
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
