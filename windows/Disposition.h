// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A window's layout as one table: each control's name, kind, parent, place in twips,
// caption and font, in the order the controls are made (a later one lies above an
// earlier one), and the keyboard focus order. The window's builder walks its table to
// make the controls, and the tests read the same table to check how the controls
// stand to one another, so moving a control is one edit here.
#pragma once

#include "Panneau3D.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

class QWidget;

// The kinds of control the windows are made of.
enum class Genre {
    Panneau,        // Panneau3D, in the style given
    Bouton3D,       // the 3-D push button
    Bouton,         // a standard push button
    BoutonOption3D, // one 3-D option button
    Etiquette,      // a label
    Boite,          // a one-line text box
    Grille,         // the grid of picture cells
    Fleches,        // the spin button
    Planche,        // the drawing board of squared paper
    Vue,            // one view drawn from its lines (VueTracee)
    Zone3D,         // the building area in 3-D (ZoneConstruction)
};

// A control's font; no family means the toolkit's default font.
struct PoliceDisposition {
    const char* famille = nullptr;
    double points = 0;
    bool gras = false;
    bool italique = false;
};

struct Controle {
    const char* nom;
    int indice; // its index in a control array, -1 for a single control
    Genre genre;
    const char* parent; // the container's full name; null for the window itself
    QRect twips;        // left, top, width and height in twips, from the container
    QString legende;    // the caption or initial text; "&" marks an access key
    PoliceDisposition police = {};
    Style3D style = Style3D::Legende; // panels only
    bool superpose = false;           // lies over other controls on purpose (stacked)
};

struct Disposition {
    const char* fenetre; // the window's class: "FenetreChoisirVue", "DialogueScores", ...
    QSize client;        // the client area, in twips
    QPoint position;     // first place on the screen, in twips
    std::vector<Controle> controles;
    QStringList ordreFocus; // full names, in Tab order
};

// "Titre", or "Solution(3)" for an element of a control array.
QString NomComplet(const char* nom, int indice = -1);
inline QString NomComplet(const Controle& c) { return NomComplet(c.nom, c.indice); }

// The control of that full name in a table; for a name it lacks, a warning and a
// control of no size.
const Controle& Trouver(const Disposition& disposition, const QString& nom);

const Disposition& DispositionChoisirVue();
const Disposition& DispositionAccueil();
const Disposition& DispositionScores();
const Disposition& DispositionNiveau();
const Disposition& DispositionOptions();
const Disposition& DispositionRetrouver();      // "Retrouver la pièce"
const Disposition& DispositionDessiner();       // "Dessiner la vue"
const Disposition& DispositionConstruire();     // "Construire la pièce"
const Disposition& DispositionEnregistrement(); // its recording of the mark under a name

// The window at its first place on the screen, its client area at the table's size;
// `fixe`, its frame cannot be resized (a sizeable one leaves the controls in place).
void PlacerFenetre(QWidget* fenetre, const Disposition& disposition, bool fixe);

// The controls made from a table, by full name.
class ControlesConstruits {
public:
    void Ajouter(const QString& nom, QWidget* w) { controles_.insert(nom, w); }
    QWidget* Widget(const QString& nom) const { return controles_.value(nom); }
    template <class T> T* Prendre(const char* nom, int indice = -1) const
    {
        return qobject_cast<T*>(Widget(NomComplet(nom, indice)));
    }

    // A window's member and the name of its control in the table.
    struct Lien {
        template <class T>
        Lien(const char* n, T*& membre)
            : nom(n), lier([&membre](QWidget* w) { return (membre = qobject_cast<T*>(w)) != nullptr; })
        {}
        const char* nom;
        std::function<bool(QWidget*)> lier; // false when the control is of another kind
    };
    // Points each member at the control of its name (the kinds must match).
    void Lier(std::initializer_list<Lien> liens) const;

private:
    QHash<QString, QWidget*> controles_;
};

// Makes a window's own kinds of control; returns null to let the walk make the
// standard one.
using FabriqueControle = std::function<QWidget*(const Controle&, QWidget* parent)>;

// A dialog of the drill: light grey, its controls made by the walk below, at its first
// place and size.
ControlesConstruits ConstruireDialogue(QWidget* dialogue, const Disposition& disposition, bool fixe);

// Walks `disposition`: makes each control in `fenetre` (its client area), named,
// placed, captioned and in its font, then sets the focus order.
ControlesConstruits Construire(QWidget* fenetre, const Disposition& disposition, const FabriqueControle& fabrique = {});
