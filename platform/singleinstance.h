#pragma once
// One running copy per user and display: a local socket in the user's
// private runtime folder. A second start on the same display asks the first
// to bring its window forward and ends. A socket left behind by a crash is
// detected and replaced. Without a private folder it refuses to guess.

#include <QObject>
#include <QString>

#include <memory>

namespace platform {

class ReadinessWatch;

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is now the only instance; false when another one runs
    // (it has then been asked to show itself) or when no private folder can
    // hold the socket (refusal() then says why).
    bool becomePrimary();
    // What a second start asks the first for: its window, or the window
    // "Statistik". Set before becomePrimary().
    enum class Request { Activate, Statistics };
    void setRequest(Request request) { m_request = request; }
    QString refusal() const { return m_refusal; } // German; empty unless refused

    // In the private runtime folder, for the user and the display ($DISPLAY).
    static QString socketPath(const QString& name);

signals:
    void activationRequested();
    void statisticsRequested();

private:
    class Client;
    QString m_name;
    QString m_refusal;
    int m_listener = -1; // the listening socket of the first copy
    std::unique_ptr<ReadinessWatch> m_listenerWatch;
    Request m_request = Request::Activate;
};

} // namespace platform
