#pragma once
// One running copy per user: a local socket in the user's runtime folder.
// A second start asks the first to bring its window forward and ends. A
// socket left behind by a crash is detected and replaced.

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);

    // True when this is now the only instance; false when another one runs
    // (it has then been asked to show itself).
    bool becomePrimary();

    static QString socketPath(const QString& name);

signals:
    void activationRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace platform
