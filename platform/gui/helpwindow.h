#pragma once
// The help viewer's window: one topic at a time as plain text with
// clickable links and pictures, a back button and a contents page. It only
// shows a parsed document; reading the file and reporting its faults is the
// caller's. Pictures come only from the help file's own folder.

#include "platform/gui/helpfile.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace platform {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int contentsPage = 0;

    explicit HelpWindow(QWidget* parent = nullptr);

    // A new document starts a fresh history.
    void setHelpDocument(const HelpDocument& document, const QString& filePath);
    // The same file read again: keeps the topic history.
    void updateHelpDocument(const HelpDocument& document);
    QString filePath() const { return m_filePath; }

    // Unknown contexts (and 0) show the contents page.
    void showContext(int context);
    void showContents() { showContext(contentsPage); }
    bool goBack();

    int currentContext() const { return m_current < 0 ? contentsPage : m_current; }
    QString currentTitle() const;
    QString shownText() const; // the topic as the user reads it
    bool canGoBack() const { return !m_history.isEmpty(); }
    // Picture names of the shown topic that were shown, and those that
    // could not be (missing, unreadable or outside the folder).
    QStringList shownImages() const { return m_shownImages; }
    QStringList missingImages() const { return m_missingImages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int nothingShown = -1; // a new document, before its first topic
    void openLink(const QUrl& url);
    void render();
    QString imageHtml(const HelpParagraph& paragraph, int number);
    int imageWidthLimit() const;

    HelpDocument m_document;
    QString m_filePath;
    int m_current = nothingShown;
    QList<int> m_history;
    QPushButton* m_back = nullptr;
    QPushButton* m_contents = nullptr;
    QLabel* m_title = nullptr;
    QTextBrowser* m_text = nullptr;
    QStringList m_shownImages;
    QStringList m_missingImages;
    int m_renderedWidth = 0; // the width limit the pictures were last scaled to
};

} // namespace platform
