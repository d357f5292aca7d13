/*
 * Implements the four desktop interfaces in memory. The code under test calls the virtual methods,
 * which count or append to plain members, and the test reads these back in call order through the
 * const accessors. Data flows the other way for the message box, whose answers are queued
 * beforehand, and for the display, whose depth can be changed between calls. Nothing is
 * synchronised, so calls and checks belong on one thread.
 */
#pragma once
// Stand-ins for the desktop services: they record what the program asked
// for and answer from a script. They show nothing and need no display.

#include "platform/services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace platform::testing {

class FakeBeep final : public Beep {
public:
    void beep() override { ++m_count; }
    int count() const { return m_count; }
    void reset() { m_count = 0; }

private:
    int m_count = 0;
};

struct ShownMessage {
    MessageKind kind;
    QString title;
    QString text;
    MessageButtons buttons;
};

// Answers come from the script in order; once it runs dry the box answers
// as if the default button (OK or Ja) had been pressed.
class FakeMessageBox final : public MessageBox {
public:
    // Returns at once instead of waiting. A scripted answer is not matched against the buttons: a
    // queued Cancel also answers a YesNo box.
    MessageAnswer show(MessageKind kind, const QString& title, const QString& text, MessageButtons buttons) override
    {
        m_shown.append(ShownMessage{kind, title, text, buttons});
        if (!m_script.empty()) {
            const MessageAnswer answer = m_script.front();
            m_script.pop_front();
            return answer;
        }
        // OkCancel ends in Ok too, so a test of the cancelling path has to queue Cancel.
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }

    // With only No queued, three YesNo boxes in a row get No, Yes, Yes.
    void answerNext(MessageAnswer answer) { m_script.push_back(answer); }
    // Refers to the live list: a later show() adds to it and clear() empties it.
    const QList<ShownMessage>& shown() const { return m_shown; }
    QStringList texts() const
    {
        QStringList t;
        for (const ShownMessage& m : m_shown)
            t << m.text;
        return t;
    }
    std::vector<MessageKind> kinds() const
    {
        std::vector<MessageKind> k;
        for (const ShownMessage& m : m_shown)
            k.push_back(m.kind);
        return k;
    }
    // Drops unused answers as well, so queue new ones after this call, not before.
    void clear()
    {
        m_shown.clear();
        m_script.clear();
    }

private:
    QList<ShownMessage> m_shown;
    std::deque<MessageAnswer> m_script;
};

struct HelpRequest {
    QString file;
    int context = 0;
};

class FakeHelpViewer final : public HelpViewer {
public:
    void showContext(const QString& helpFile, int context) override
    {
        m_requests.append(HelpRequest{helpFile, context});
    }
    const QList<HelpRequest>& requests() const { return m_requests; }
    std::vector<int> contexts() const
    {
        std::vector<int> c;
        for (const HelpRequest& r : m_requests)
            c.push_back(r.context);
        return c;
    }
    QStringList files() const
    {
        QStringList f;
        for (const HelpRequest& r : m_requests)
            f << r.file;
        return f;
    }

private:
    QList<HelpRequest> m_requests;
};

class FakeDisplay final : public Display {
public:
    explicit FakeDisplay(int bits = 24) : m_bits(bits) {}
    int colourBits() const override { return m_bits; }
    void setColourBits(int bits) { m_bits = bits; }

private:
    int m_bits;
};

} // namespace platform::testing
