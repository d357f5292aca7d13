/*
 * Stands in for the real dialog: each call is answered Ok without waiting and appended to a list,
 * which tests can read in call order.
 */
#pragma once
// Records what would have been shown to the user.

#include "platform/services.h"

#include <QList>

struct ShownMessage {
    platform::MessageKind kind;
    QString title;
    QString text;
};

class RecordingMessageBox final : public platform::MessageBox {
public:
    platform::MessageAnswer show(platform::MessageKind kind, const QString& title,
                                 const QString& text, platform::MessageButtons) override
    {
        shown.append({kind, title, text});
        return platform::MessageAnswer::Ok;
    }
    QList<ShownMessage> shown;
};
