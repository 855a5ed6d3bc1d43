// The 3-D button: a push button with a bevelled light-grey face. "&" in the
// caption marks the access key, as on any Qt button.
#pragma once

#include <QPushButton>

class Bouton3D : public QPushButton {
    Q_OBJECT
public:
    explicit Bouton3D(const QString& legende = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
