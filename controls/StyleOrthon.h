// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The windows' style: the platform's own (a proxy of it), except that the standard
// icons a window may never show are read from their files only when first drawn.
// The menu bar asks for the icon of its overflow button as it is made, and reading
// that file loads every image plugin installed; the drill's menu bar never overflows.
#pragma once

#include <QProxyStyle>

class StyleOrthon : public QProxyStyle {
    Q_OBJECT
public:
    StyleOrthon() = default;

    QIcon standardIcon(StandardPixmap icone, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // True for the icons read only when first drawn.
    static bool Differee(StandardPixmap icone);
};
