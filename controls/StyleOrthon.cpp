// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "StyleOrthon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// An icon that asks `style` for its standard icon the first time it is drawn or
// measured, then answers as that icon does.
class IconeDifferee : public QIconEngine {
public:
    IconeDifferee(QStyle* style, QStyle::StandardPixmap icone) : style_(style), icone_(icone) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State etat) override
    {
        Icone().paint(p, r, Qt::AlignCenter, mode, etat);
    }
    QSize actualSize(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override
    {
        return Icone().actualSize(taille, mode, etat);
    }
    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override
    {
        return Icone().pixmap(taille, mode, etat);
    }
    QPixmap scaledPixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat, qreal echelle) override
    {
        // `taille` is already in device pixels: the icon is asked as QIcon asks it.
        return Icone().pixmap(taille / echelle, echelle, mode, etat);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State etat) override
    {
        return Icone().availableSizes(mode, etat);
    }
    bool isNull() override { return Icone().isNull(); }
    QString key() const override { return QStringLiteral("IconeDifferee"); }
    QIconEngine* clone() const override { return new IconeDifferee(*this); }

private:
    const QIcon& Icone()
    {
        if (!lue_ && style_) {
            icone_lue_ = style_->standardIcon(icone_);
            lue_ = true;
        }
        return icone_lue_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap icone_;
    QIcon icone_lue_;
    bool lue_ = false;
};

} // namespace

bool StyleOrthon::Differee(StandardPixmap icone)
{
    return icone == SP_ToolBarHorizontalExtensionButton || icone == SP_ToolBarVerticalExtensionButton;
}

QIcon StyleOrthon::standardIcon(StandardPixmap icone, const QStyleOption* option, const QWidget* widget) const
{
    if (Differee(icone))
        return QIcon(new IconeDifferee(baseStyle(), icone));
    return QProxyStyle::standardIcon(icone, option, widget);
}
