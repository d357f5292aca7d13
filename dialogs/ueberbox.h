#pragma once
// The about box opened from the title picture: product, version, release
// date and credits. Nothing else.

#include <QDialog>

class TUeberBox final : public QDialog {
    Q_OBJECT
public:
    explicit TUeberBox(QWidget* parent = nullptr);
};
