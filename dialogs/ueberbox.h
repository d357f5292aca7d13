#pragma once
// The about box opened from the title picture: product, version, release
// date and credits. Nothing else.

#include <QDialog>

namespace dialoge {

class TUeberBox final : public QDialog {
    Q_OBJECT
public:
    explicit TUeberBox(QWidget* parent = nullptr);
};

} // namespace dialoge
