// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FenetrePiece3D.h"

#include "Bouton3D.h"
#include "Panneau3D.h"
#include "TroisVues.h"
#include "VuePiece3D.h"
#include "VueTracee.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QVBoxLayout>

namespace {

QLabel* Legende(const QString& texte, QWidget* parent)
{
    auto* l = new QLabel(texte, parent);
    QFont gras = l->font();
    gras.setBold(true);
    l->setFont(gras);
    return l;
}

} // namespace

bool FenetrePiece3D::OpenGLDisponible()
{
    QOpenGLContext essai;
    return essai.create();
}

FenetrePiece3D::FenetrePiece3D(QWidget* parent, bool lisse) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Pièce en 3D"));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Panneau3D::GrisClair());
    setPalette(fond);
    setAutoFillBackground(true);

    Legende3D = new QLabel(this);
    Legende3D->setAlignment(Qt::AlignCenter);
    Legende3D->hide();
    Indisponible3D = new QLabel(this);
    Indisponible3D->setAlignment(Qt::AlignCenter);
    Indisponible3D->setWordWrap(true);
    Indisponible3D->setEnabled(false);
    Indisponible3D->setMinimumSize(300, 200);
    Indisponible3D->hide();
    if (OpenGLDisponible()) {
        Vue = new VuePiece3D(this);
        QSurfaceFormat format = Vue->format();
        format.setDepthBufferSize(24);
        format.setSamples(lisse ? 4 : 0);
        Vue->setFormat(format);
        Vue->setAccessibleName(QStringLiteral("Pièce en 3D"));
    }

    auto* boutons = new QHBoxLayout;
    ConstruireBoutons(boutons);
    tour_.setSingleShot(true);
    tour_.setInterval(300);
    connect(&tour_, &QTimer::timeout, this, [this] {
        if (Vue)
            Vue->Aller(VuePiece3D::CameraDe(direction_), 900);
    });

    ConstruireCote();
    auto* colonne = new QVBoxLayout;
    colonne->addWidget(Legende3D);
    if (Vue)
        colonne->addWidget(Vue, 1);
    colonne->addWidget(Indisponible3D, 1);
    colonne->addLayout(boutons);
    rangee_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    rangee_->addWidget(Cote);
    rangee_->addLayout(colonne, 1);
    Montrer3D(Vue != nullptr, QStringLiteral("La pièce en 3D n’est pas disponible\u202F: OpenGL n’est pas disponible "
                                             "sur cet affichage."));
    resize(560, 520);
}

void FenetrePiece3D::ConstruireBoutons(QHBoxLayout* boutons)
{
    auto bouton = [&](const QString& legende, int direction) {
        auto* b = new Bouton3D(legende, this);
        b->setMinimumSize(88, 26);
        connect(b, &QPushButton::clicked, this, [this, direction] {
            tour_.stop(); // the pupil's choice comes first
            if (Vue)
                Vue->Aller(VuePiece3D::CameraDe(direction));
        });
        boutons->addWidget(b);
        return b;
    };
    BoutonFace = bouton(QStringLiteral("&Face"), 1);
    BoutonDessus = bouton(QStringLiteral("&Dessus"), 2);
    BoutonDroite = bouton(QStringLiteral("D&roite"), 3);
    BoutonPerspective = bouton(QStringLiteral("&Perspective"), VuePiece3D::Perspective);
    for (Bouton3D** b : {&BoutonChoisie, &BoutonBonne}) {
        const bool bonne = b == &BoutonBonne;
        *b = new Bouton3D(bonne ? QStringLiteral("La &bonne pièce") : QStringLiteral("La pièce &choisie"), this);
        (*b)->setMinimumSize(120, 26);
        (*b)->hide();
        connect(*b, &QPushButton::clicked, this, [this, bonne] { MontrerPiece(bonne); });
        boutons->addWidget(*b);
    }
    Transparence = new QCheckBox(QStringLiteral("&Transparence"), this);
    if (Vue)
        connect(Transparence, &QCheckBox::toggled, Vue, &VuePiece3D::DefinirTransparence);
    boutons->addSpacing(8);
    boutons->addWidget(Transparence);
    boutons->addStretch();
}

// The side of the companion: the sentence, then the view chosen above the right one.
void FenetrePiece3D::ConstruireCote()
{
    Cote = new QWidget(this);
    Cote->setFixedWidth(250);
    auto* colonne = new QVBoxLayout(Cote);
    colonne->setContentsMargins(0, 0, 0, 0);
    Phrase = new QLabel(Cote);
    Phrase->setWordWrap(true);
    Phrase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Phrase->setAccessibleName(QStringLiteral("Pourquoi"));
    Phrase->setMinimumHeight(70);
    LegendeChoisie = Legende(QStringLiteral("Votre réponse"), Cote);
    VueChoisie = new VueTracee(Cote);
    VueChoisie->setAccessibleName(QStringLiteral("Votre réponse"));
    LegendeMarques = new QLabel(Cote);
    LegendeMarques->setTextFormat(Qt::RichText);
    LegendeBonne = Legende(QStringLiteral("La bonne vue"), Cote);
    LegendeBonne->setWordWrap(true);
    BonneVue = new VueTracee(Cote);
    BonneVue->setAccessibleName(QStringLiteral("La bonne vue"));
    colonne->addWidget(Phrase);
    colonne->addWidget(LegendeChoisie);
    colonne->addWidget(VueChoisie, 1);
    colonne->addWidget(LegendeMarques);
    colonne->addWidget(LegendeBonne);
    colonne->addWidget(BonneVue, 1);
    Comparaison = new TroisVues(Cote);
    Comparaison->setAccessibleName(QStringLiteral("Les trois vues"));
    Comparaison->hide();
    colonne->addWidget(Comparaison, 1);
    Cote->hide();
    MontrerBonneVue(false);
}

void FenetrePiece3D::Montrer3D(bool montrer, const QString& raison)
{
    if (Vue)
        Vue->setVisible(montrer);
    Indisponible3D->setVisible(!montrer);
    Indisponible3D->setText(raison);
    for (QWidget* b :
         std::initializer_list<QWidget*>{BoutonFace, BoutonDessus, BoutonDroite, BoutonPerspective, Transparence})
        b->setEnabled(montrer);
}

bool FenetrePiece3D::CoteVisible() const { return Cote->isVisibleTo(this); }

void FenetrePiece3D::Ouvrir(const ModelePiece& modele, int direction, QWidget* voisine, bool garderCote)
{
    if (!garderCote) {
        Cote->hide();
        Comparaison->hide();
        BoutonChoisie->hide();
        BoutonBonne->hide();
        Legende3D->hide();
        setWindowTitle(QStringLiteral("Pièce en 3D"));
    }
    if (Vue) {
        Montrer3D(true, {});
        Vue->DefinirModele(modele, direction);
        Vue->DefinirEchelle(0);
        Vue->Aller(VuePiece3D::CameraDe(VuePiece3D::Perspective), 0);
    }
    if (!isVisible())
        Placer(voisine);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    show();
    raise();
    activateWindow();
    if (Vue)
        Vue->setFocus();
    direction_ = direction;
    tour_.start();
}

void FenetrePiece3D::Expliquer(const Explication& e, const ModelePiece* modele, const QString& raison3D,
                               QWidget* voisine)
{
    setWindowTitle(QStringLiteral("Pourquoi ?"));
    Phrase->setText(e.phrase);
    Phrase->setEnabled(e.disponible);
    Cote->show();
    for (QWidget* w : std::initializer_list<QWidget*>{LegendeChoisie, VueChoisie, LegendeMarques})
        w->show();
    Comparaison->hide();
    BoutonChoisie->hide();
    BoutonBonne->hide();
    MontrerBonneVue(false);
    Legende3D->setText(e.directionVue != 0 ? QStringLiteral("Voilà d’où l’on voit la vue choisie.")
                                           : QStringLiteral("La pièce\u202F; la flèche rouge montre la vue demandée."));
    Legende3D->show();
    tour_.stop();
    Montrer3D(Vue && modele, Vue ? raison3D : Indisponible3D->text());
    if (Vue && modele) {
        Vue->DefinirModele(*modele, e.directionDemandee);
        Vue->DefinirEchelle(0);
        Vue->Aller(VuePiece3D::CameraDe(VuePiece3D::Perspective), 0);
        direction_ = e.directionVue;
        if (e.directionVue != 0)
            tour_.start();
    }
    Presenter(voisine);
}

void FenetrePiece3D::Presenter(QWidget* voisine)
{
    if (!isVisible())
        PlacerACote(voisine);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    raise();
}

void FenetrePiece3D::Comparer(const QString& phrase, bool disponible, QWidget* voisine)
{
    setWindowTitle(QStringLiteral("Pourquoi ?"));
    Phrase->setText(phrase);
    Phrase->setEnabled(disponible);
    for (QWidget* w : std::initializer_list<QWidget*>{LegendeChoisie, VueChoisie})
        w->hide();
    MontrerBonneVue(false);
    // The views above the part: the window stays narrow beside the exercise's.
    if (rangee_->direction() != QBoxLayout::TopToBottom) {
        rangee_->setDirection(QBoxLayout::TopToBottom);
        Cote->setMinimumWidth(0);
        Cote->setMaximumWidth(QWIDGETSIZE_MAX);
        Phrase->setMinimumHeight(0);
        resize(580, 740);
    }
    Cote->show();
    Comparaison->show();
    // What the marks mean, for those on the views of the part chosen.
    Dessin::Differences toutes;
    for (const TroisVues::Vue& v : Comparaison->Choisies())
        for (auto [de, vers] :
             {std::pair(&v.differences.manquants, &toutes.manquants), std::pair(&v.differences.enTrop, &toutes.enTrop),
              std::pair(&v.differences.mauvaisType, &toutes.mauvaisType)}) {
            for (auto type : {Dessins::TypeTrait::Continu, Dessins::TypeTrait::Cache, Dessins::TypeTrait::Axe}) {
                auto& segments = vers->Segments(type);
                segments.insert(segments.end(), de->Segments(type).begin(), de->Segments(type).end());
            }
            for (auto type : {Dessins::TypeTrait::Continu, Dessins::TypeTrait::Cache}) {
                auto& arcs = vers->Arcs(type);
                arcs.insert(arcs.end(), de->Arcs(type).begin(), de->Arcs(type).end());
            }
        }
    const QString legende = VueTracee::LegendeDes(toutes);
    LegendeMarques->setText(legende.isEmpty() ? legende : QStringLiteral("Sur la pièce choisie\u202F:<br>") + legende);
    LegendeMarques->setVisible(!legende.isEmpty());
    Presenter(voisine);
}

void FenetrePiece3D::DefinirPieces(const ModelePiece* choisie, const ModelePiece* bonne, const QString& raison3D)
{
    tour_.stop();
    choisie_ = choisie ? *choisie : ModelePiece();
    bonne_ = bonne ? *bonne : ModelePiece();
    BoutonChoisie->setVisible(bonne != nullptr);
    BoutonBonne->setVisible(bonne != nullptr);
    Legende3D->show();
    const bool montrer = Vue && (choisie || bonne);
    Montrer3D(montrer, Vue ? raison3D : Indisponible3D->text());
    if (montrer)
        MontrerPiece(bonne != nullptr && !choisie);
}

void FenetrePiece3D::MontrerPiece(bool bonne)
{
    Legende3D->setText(bonne ? QStringLiteral("La bonne pièce") : QStringLiteral("La pièce choisie"));
    BoutonBonne->setEnabled(!bonne);
    BoutonChoisie->setEnabled(bonne);
    if (!Vue)
        return;
    const ModelePiece& m = bonne ? bonne_ : choisie_;
    if (m.triangles.empty()) {
        Montrer3D(false, QStringLiteral("La pièce en 3D n’est pas disponible."));
        BoutonBonne->setEnabled(!bonne);
        BoutonChoisie->setEnabled(bonne);
        return;
    }
    Montrer3D(true, {});
    Vue->DefinirModele(m, 0);
    Vue->DefinirEchelle(0);
    Vue->Aller(VuePiece3D::CameraDe(VuePiece3D::Perspective), 0);
}

void FenetrePiece3D::MontrerBonneVue(bool montrer, bool questionPassee)
{
    LegendeBonne->setText(questionPassee ? QStringLiteral("La bonne vue de la question précédente")
                                         : QStringLiteral("La bonne vue"));
    LegendeBonne->setVisible(montrer);
    BonneVue->setVisible(montrer);
    if (montrer && questionPassee)
        Legende3D->setText(QStringLiteral("La pièce de la question précédente."));
    AccorderVues();
}

void FenetrePiece3D::AccorderVues()
{
    const QString legende = VueTracee::LegendeDes(VueChoisie->Differences());
    LegendeMarques->setText(legende);
    LegendeMarques->setVisible(!legende.isEmpty() && VueChoisie->isVisibleTo(this));
    // Side by side, the two views at one scale: what differs in size shows.
    const bool ensemble = BonneVue->isVisibleTo(this) && VueChoisie->Montre() == VueTracee::Contenu::Lignes
                          && BonneVue->Montre() == VueTracee::Contenu::Lignes;
    const QSizeF a = VueChoisie->Etendue(), b = BonneVue->Etendue();
    const QSizeF e = ensemble ? QSizeF(std::max(a.width(), b.width()), std::max(a.height(), b.height())) : QSizeF(0, 0);
    VueChoisie->DefinirEtendue(e.width(), e.height());
    BonneVue->DefinirEtendue(e.width(), e.height());
}

// On the right of the main window when the screen has room, else on its left, else
// over its right edge.
void FenetrePiece3D::Placer(QWidget* voisine)
{
    if (!voisine)
        return;
    const QRect v = voisine->frameGeometry();
    const QRect ecran = voisine->screen() ? voisine->screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    const int largeur = frameGeometry().width();
    int x = v.right() + 8;
    if (x + largeur > ecran.right())
        x = v.left() - 8 - largeur >= ecran.left() ? v.left() - 8 - largeur : ecran.right() - largeur;
    move(std::max(x, ecran.left()), std::max(v.top(), ecran.top()));
}

// Beside the main window and never over it, so that the drill stays whole: on its
// right, or its left when the screen has room only there.
void FenetrePiece3D::PlacerACote(const QWidget* voisine)
{
    if (!voisine)
        return;
    const QRect v = voisine->frameGeometry();
    const QRect ecran = voisine->screen() ? voisine->screen()->availableGeometry() : QRect();
    const int largeur = frameGeometry().width();
    QPoint place(v.right() + 8, v.top());
    if (ecran.isValid() && place.x() + largeur > ecran.right() && v.left() - 8 - largeur >= ecran.left())
        place.setX(v.left() - 8 - largeur);
    move(place);
}

void FenetrePiece3D::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
