#pragma once
// Small services the program uses from its desktop: the bell, message
// boxes, the help viewer, the display depth. Abstract here so that the core
// layers and their tests need no display; implementations live in gui/.

#include <QString>

namespace platform {

class Beep {
public:
    virtual ~Beep() = default;
    virtual void beep() = 0;
};

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Modal; texts are plain text. Buttons read "OK", "Ja", "Nein", "Abbrechen".
    virtual MessageAnswer show(MessageKind kind, const QString& title, const QString& text, MessageButtons buttons) = 0;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Opens helpFile at the topic of context; reports a missing file itself.
    virtual void showContext(const QString& helpFile, int context) = 0;
};

class Display {
public:
    virtual ~Display() = default;
    virtual int colourBits() const = 0; // bits per pixel of the screen
};

} // namespace platform
