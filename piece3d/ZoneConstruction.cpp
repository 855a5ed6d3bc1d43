// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "ZoneConstruction.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

using Dessins::BoiteBlocs;
using Dessins::CoteBloc;
using Dessins::SolideBlocs;

namespace {

constexpr double Pi = 3.14159265358979323846;
double Radians(double degres) { return degres * Pi / 180; }
constexpr double ChampPerspective = 30; // degrees, as the part in 3-D
constexpr double PasSouris = 0.5;       // degrees of turn a pixel of right drag
constexpr double PasClavierTour = 5;    // degrees a key press with Ctrl
// The block side as a float, since the vertices and QVector3D work in single precision.
// Multiplying a cell index by it gives the low side of that cell in mm.
constexpr float Cote = float(CoteBloc);

// The same shader text for OpenGL 2.1 and OpenGL ES 2.0.
QByteArray Source(const char* corps, bool fragment)
{
    // Needs a current context to tell the two dialects apart, which holds in initializeGL, its
    // caller. With no context the desktop header is used.
    const QOpenGLContext* c = QOpenGLContext::currentContext();
    QByteArray entete;
    if (c && c->isOpenGLES()) {
        // GLSL wants the version directive first, so the header goes before the body. Fragment
        // shaders in ES have no default precision for floats, hence the extra lines; version 120
        // needs none.
        entete = "#version 100\n";
        if (fragment)
            entete += "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump "
                      "float;\n#endif\n";
    } else {
        entete = "#version 120\n";
    }
    return entete + corps;
}

// Faces lit from above, in front and to the right, so that the top, the front and the
// right of a block each have a shade of their own; lines in flat colour.
const char* const Sommets = R"(
attribute vec3 position;
attribute vec3 normale;
uniform mat4 mvp;
uniform float eclaire;
varying float clarte;
void main() {
    gl_Position = mvp * vec4(position, 1.0);
    vec3 lumiere = normalize(vec3(0.35, -0.55, 0.75));
    clarte = eclaire > 0.5 ? 0.35 + 0.65 * abs(dot(normalize(normale), lumiere)) : 1.0;
}
)";
// The shade multiplies the colour alone and leaves alpha as given, so see-through faces keep the
// same transparency on every side. Lines get a shade of 1 and come out in their exact colour.
const char* const Fragments = R"(
uniform vec4 couleur;
varying float clarte;
void main() { gl_FragColor = vec4(couleur.rgb * clarte, couleur.a); }
)";

double Interpoler(double a, double b, double t) { return a + (b - a) * t; }

// Lets the geometry below be written once for the three axes: 0 is x, 1 is y, and any other value
// reads z.
int Coordonnee(const Dessins::Bloc& b, int axe) { return axe == 0 ? b.x : axe == 1 ? b.y : b.z; }
void DefinirCoordonnee(Dessins::Bloc& b, int axe, int valeur) { (axe == 0 ? b.x : axe == 1 ? b.y : b.z) = valeur; }
// Works on its own copy of the block. The result may lie outside the area: from x = 0 a step of -1
// gives x = -1, and AjouterSolide asks Plein about such cells.
Dessins::Bloc Voisin(Dessins::Bloc b, int axe, int pas)
{
    DefinirCoordonnee(b, axe, Coordonnee(b, axe) + pas);
    return b;
}

// Two vertex layouts: three floats for lines, six (position, then normal) for faces. The strides
// and vertex counts in Dessiner depend on them, so a list must never mix the two.
void Pousser(std::vector<float>& v, const QVector3D& p) { v.insert(v.end(), {p.x(), p.y(), p.z()}); }
void Pousser(std::vector<float>& v, const QVector3D& p, const QVector3D& n)
{
    v.insert(v.end(), {p.x(), p.y(), p.z(), n.x(), n.y(), n.z()});
}
QVector3D Axe(int axe, float longueur = 1)
{
    QVector3D v;
    // The other components stay 0, as a default QVector3D is null. A negative length gives the
    // opposite direction, which is how normals are made from `sens`.
    v[axe] = longueur;
    return v;
}

// A rectangle as two triangles: corner `o`, sides `a` and `b`, normal `n`.
void Quadrilatere(std::vector<float>& faces, const QVector3D& o, const QVector3D& a, const QVector3D& b,
                  const QVector3D& n)
{
    // Both triangles share the diagonal from o to o + a + b; a rectangle takes 6 vertices, 36
    // floats. The winding is not adjusted to the normal, so this relies on face culling being off
    // and on the shader taking the absolute value of the light.
    for (const QVector3D& p : {o, o + a, o + a + b, o, o + a + b, o + b})
        Pousser(faces, p, n);
}

} // namespace

ZoneConstruction::ZoneConstruction(QWidget* parent) : QOpenGLWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the depth is pulled after
    // the button has been released.
    setMouseTracking(true);
    setMinimumSize(200, 200);
    setAccessibleName(QStringLiteral("Zone de construction"));
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::InOutCubic);
    // The animated value is just a fraction t from 0 to 1; the camera is worked out here from
    // depart_ and cible_, which Aller sets before starting.
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double t = v.toDouble();
        // Takes the shorter way round. From 350 to 10 degrees the difference is -340, which
        // becomes +20, so the camera passes through 360 instead of turning back almost a full
        // circle.
        double da = std::fmod(cible_.azimut - depart_.azimut, 360.0);
        if (da > 180)
            da -= 360;
        if (da < -180)
            da += 360;
        camera_ = {depart_.azimut + da * t, Interpoler(depart_.elevation, cible_.elevation, t),
                   Interpoler(depart_.orthographie, cible_.orthographie, t)};
        // Lands on the exact target: after the shorter way round the sum could be 370 where the
        // target says 10.
        if (t >= 1)
            camera_ = cible_;
        ChoisirAxeDuCurseur();
        update();
        emit CameraDeplacee();
    });
    // The keyboard cursor starts on the upward face at the middle of the area; FaceAuDessusDe
    // finds the plate there when no block stands on it.
    curseur_ = FaceAuDessusDe(2, 1, {solide_.nx() / 2, solide_.ny() / 2});
}

ZoneConstruction::~ZoneConstruction()
{
    // OpenGL objects can be freed only with their context current. If initializeGL never ran there
    // is nothing to free.
    if (pret_) {
        makeCurrent();
        tampon_.destroy();
        programme_.reset();
        doneCurrent();
    }
}

// ---- what is shown ---------------------------------------------------------------

void ZoneConstruction::DefinirSolide(const SolideBlocs& solide)
{
    // Compared before the copy, while solide_ still has the old size. Another size makes the cells
    // of a box in progress and of the cursor meaningless, so both are reset; with the same size a
    // step in progress goes on.
    const bool autreZone = solide.nx() != solide_.nx() || solide.ny() != solide_.ny() || solide.nz() != solide_.nz();
    solide_ = solide;
    if (autreZone) {
        Abandonner();
        curseur_ = FaceAuDessusDe(2, 1, {solide_.nx() / 2, solide_.ny() / 2});
    }
    // The cursor stays over its place, on the face now under it.
    if (etape_ == Etape::Rien)
        curseur_ = FaceAuDessusDe(curseur_.axe, curseur_.sens, CaseDe(curseur_));
    update();
}

void ZoneConstruction::DefinirSolution(const SolideBlocs* solution)
{
    // Keeps a copy, so the caller's solid need not outlive the call; null removes the solution.
    solution_.reset();
    if (solution)
        solution_ = *solution;
    update();
}

void ZoneConstruction::DefinirVoisin(const SolideBlocs* voisin)
{
    // Copied too, and null removes it. A second solid also widens Centre and Rayon, so the view
    // moves to the middle of both plates and the fitted scale shrinks.
    voisin_.reset();
    if (voisin)
        voisin_ = *voisin;
    update();
}

void ZoneConstruction::DefinirConstructionActive(bool active)
{
    // Switching off stops building and drops the box in progress; turning and zooming do not look
    // at this flag and go on working.
    active_ = active;
    if (!active)
        Abandonner();
    update();
}

void ZoneConstruction::ChoisirOutil(Outil outil)
{
    outil_ = outil;
    // Keeps the rule that the depth is at least 1 when adding and at most -1 when digging, never
    // 0. Changing to digging in the middle of a pull of 3 gives min(3, -1) = -1, one layer into
    // the face.
    if (etape_ == Etape::Tirage)
        profondeur_ = outil == Outil::Ajouter ? std::max(profondeur_, 1) : std::min(profondeur_, -1);
    update();
}

// ---- the camera ------------------------------------------------------------------

void ZoneConstruction::Aller(const Camera& cible, int dureeMs)
{
    // Stopped first so that no tick of the former move overwrites the new start, which is wherever
    // the camera has got to.
    animation_.stop();
    depart_ = camera_;
    cible_ = cible;
    // The immediate move does by hand what the last tick of the animation does: set the camera,
    // choose the cursor's face again, redraw and signal.
    if (dureeMs <= 0) {
        camera_ = cible;
        ChoisirAxeDuCurseur();
        update();
        emit CameraDeplacee();
        return;
    }
    animation_.setDuration(dureeMs);
    animation_.start();
}

void ZoneConstruction::DefinirEchelle(double pixelsParMm)
{
    echelle_ = pixelsParMm;
    update();
}

double ZoneConstruction::Echelle() const
{
    if (echelle_ > 0)
        return echelle_;
    // Fits the diameter 2 * Rayon to 1.25 times the smaller side of the window. With a radius of
    // 25 mm and 400 pixels this gives 1.25 * 400 / 50 = 10 pixels per mm. The floor of 1 mm avoids
    // a division by zero. It is computed at each call, so the fit follows the window's size.
    return 1.25 * std::min(width(), height()) / std::max(2.0 * Rayon(), 1.0);
}

void ZoneConstruction::Tourner(double dAzimut, double dElevation)
{
    // A turn by hand takes over from an animation, whose next tick would otherwise put the camera
    // back on its path.
    animation_.stop();
    camera_.azimut = std::fmod(camera_.azimut + dAzimut, 360.0);
    // Stops at straight down and straight up, so the view never tips over upside down. The azimuth
    // has no stop and just wraps at a full turn.
    camera_.elevation = std::clamp(camera_.elevation + dElevation, -90.0, 90.0);
    ChoisirAxeDuCurseur();
    update();
    emit CameraDeplacee();
}

int ZoneConstruction::Taille(int axe) const { return axe == 0 ? solide_.nx() : axe == 1 ? solide_.ny() : solide_.nz(); }

// The middle of the plate (of both plates beside another solid), a little above it.
QVector3D ZoneConstruction::Centre() const
{
    // Two plates with one empty cell between them: for nx = 6 that is 13 cells, the second plate
    // starting at cell 7. paintGL uses the same offset, nx + 1, and the two must agree.
    const float largeur = float(voisin_ ? 2 * solide_.nx() + 1 : solide_.nx()) * Cote;
    return QVector3D(largeur / 2, float(solide_.ny()) * Cote / 2, float(solide_.nz()) * Cote * 0.3f);
}

double ZoneConstruction::Rayon() const
{
    // Half the diagonal of a box as wide and deep as what is shown but 0.7 of its height, the part
    // above Centre. Echelle uses it for the fit and Matrice for the clipping planes.
    const double l = (voisin_ ? 2 * solide_.nx() + 1 : solide_.nx()) * CoteBloc, p = solide_.ny() * CoteBloc,
                 h = solide_.nz() * CoteBloc * 0.7;
    return 0.5 * std::sqrt(l * l + p * p + h * h);
}

QMatrix4x4 ZoneConstruction::Matrice() const
{
    // At least one pixel each way, so that a widget with no size yet does not divide by zero.
    const float l = float(std::max(width(), 1)), h = float(std::max(height(), 1));
    const float s = float(Echelle());
    const float rayon = float(Rayon()) * 1.2f + 1;
    const QVector3D centre = Centre();
    const QVector3D d = VuePiece3D::VersObservateur(camera_);
    const double a = Radians(camera_.azimut);
    // The screen's right comes from the azimuth alone and stays horizontal. It is thus defined
    // even when looking straight down, where a fixed Z as the up vector would be parallel to the
    // line of sight and lookAt would fail.
    const QVector3D droite(float(std::cos(a)), float(std::sin(a)), 0);
    const QVector3D haut = QVector3D::crossProduct(d, droite);
    QMatrix4x4 projection, vue;
    // The field narrows from 30 degrees to 0 as `orthographie` goes to 1. Below 0.2 degrees the
    // eye would have to stand extremely far off, so the parallel projection takes over.
    const double champ = ChampPerspective * (1 - camera_.orthographie);
    float distance = 3 * rayon;
    if (champ < 0.2) {
        projection.ortho(-l / 2 / s, l / 2 / s, -h / 2 / s, h / 2 / s, distance - rayon, distance + rayon);
    } else {
        // Sets the eye where the plane through the centre shows at exactly s pixels per mm, as in
        // the parallel case, so the size does not jump during the change. For h = 600 and s = 10,
        // half the height is 30 mm: at 30 degrees the distance is 30 / tan(15) = 112 mm, at 0.2
        // degrees about 17 m.
        distance = float(h / (2 * s * std::tan(Radians(champ) / 2)));
        // Zoomed in closely, the distance can be less than the radius; the near plane must still
        // be positive, hence the floor at 5% of the distance.
        projection.perspective(float(champ), l / h, std::max(distance - rayon, 0.05f * distance), distance + rayon);
    }
    vue.lookAt(centre + d * distance, centre, haut);
    return projection * vue;
}

QPointF ZoneConstruction::EnEcran(const QVector3D& mm) const
{
    // Clip coordinates divided by w, then brought from -1..1 to widget pixels with y downward.
    // These are the same logical pixels as mouse positions and QPainter use, not device pixels.
    const QVector4D c = Matrice() * QVector4D(mm, 1);
    const QVector3D n = c.toVector3DAffine();
    return QPointF((n.x() + 1) / 2 * width(), (1 - n.y()) / 2 * height());
}

void ZoneConstruction::Visee(const QPointF& pixel, QVector3D& origine, QVector3D& direction) const
{
    // The reverse of EnEcran: the pixel is taken back to a point of the near plane (-1) and one of
    // the far plane (1), and the ray joins them. This holds for both projections. The direction
    // has unit length, so distances along the ray are in mm.
    const QMatrix4x4 inverse = Matrice().inverted();
    const float x = float(2 * pixel.x() / std::max(width(), 1) - 1),
                y = float(1 - 2 * pixel.y() / std::max(height(), 1));
    origine = inverse.map(QVector3D(x, y, -1));
    direction = (inverse.map(QVector3D(x, y, 1)) - origine).normalized();
}

// ---- faces and planes ------------------------------------------------------------

std::optional<ZoneConstruction::Face> ZoneConstruction::FaceSous(const QPointF& pixel) const
{
    QVector3D o, d;
    Visee(pixel, o, d);
    std::optional<Face> trouvee;
    // The nearest hit so far, shared by the blocks and then the plate.
    float meilleur = 1e30f;
    // Where the ray enters each full block: the latest entry over the three slabs,
    // before the earliest exit.
    for (const Dessins::Bloc& b : solide_.Blocs()) {
        float entree = -1e30f, sortie = 1e30f;
        int axeEntree = 0;
        bool manque = false;
        for (int a = 0; a < 3 && !manque; ++a) {
            const float bas = float(Coordonnee(b, a)) * Cote, haut = bas + Cote;
            // A ray parallel to this pair of planes never crosses them: it misses the block if it
            // starts outside them, otherwise the pair sets no limit. This also avoids dividing by
            // zero.
            if (std::abs(d[a]) < 1e-9f) {
                manque = o[a] < bas || o[a] > haut;
                continue;
            }
            // Distances to the two planes, put in the order the ray meets them. Looking down from
            // z = 20 at a layer from 5 to 10 gives 15 and 10, swapped to an entry at 10 and an
            // exit at 15.
            float t1 = (bas - o[a]) / d[a], t2 = (haut - o[a]) / d[a];
            if (t1 > t2)
                std::swap(t1, t2);
            // The axis of the last pair entered is the axis of the face struck.
            if (t1 > entree) {
                entree = t1;
                axeEntree = a;
            }
            sortie = std::min(sortie, t2);
        }
        // Entry after exit means the ray passes beside the block; a negative entry lies behind the
        // start of the ray. Of two equal distances the first block found is kept.
        if (manque || entree > sortie || entree < 0 || entree >= meilleur)
            continue;
        meilleur = entree;
        // The face struck looks against the ray: moving toward +x, it enters by the -x side.
        trouvee = Face{b, axeEntree, d[axeEntree] > 0 ? -1 : 1};
    }
    // The plate can be picked only from above. It is written as the top of a block in layer -1,
    // which puts its plane at z = 0 and makes layer 0 the first one added.
    if (d.z() < 0) {
        const float t = -o.z() / d.z();
        const QVector3D p = o + d * t;
        // Floor and not a plain cast: at -1 mm the cast would give cell 0, while floor gives -1,
        // which is rejected as off the plate.
        const int x = int(std::floor(p.x() / Cote)), y = int(std::floor(p.y() / Cote));
        if (t < meilleur && x >= 0 && y >= 0 && x < solide_.nx() && y < solide_.ny())
            trouvee = Face{{x, y, -1}, 2, 1};
    }
    return trouvee;
}

ZoneConstruction::Case ZoneConstruction::CaseDe(const Face& f) const
{
    // The cell is the block's position along the two axes lying in the face; the layer along the
    // normal is dropped.
    return {Coordonnee(f.bloc, AxeU(f.axe)), Coordonnee(f.bloc, AxeV(f.axe))};
}

// The cell of the plane of `plan`'s face under a pixel, kept inside the area.
std::optional<ZoneConstruction::Case> ZoneConstruction::CaseDuPlan(const Face& plan, const QPointF& pixel) const
{
    QVector3D o, d;
    Visee(pixel, o, d);
    const int a = plan.axe;
    // Seen edge on, the plane gives no cell; callers then keep the last one they had.
    if (std::abs(d[a]) < 1e-6f)
        return std::nullopt;
    // A face looking to the positive side is one block further than the block's low corner: for
    // layer 2 and sides of 5 mm it lies at 15 mm, against 10 mm for the opposite face.
    const float niveau = float(Coordonnee(plan.bloc, a) + (plan.sens > 0 ? 1 : 0)) * Cote;
    const QVector3D p = o + d * ((niveau - o[a]) / d[a]);
    // A drag past the edge stays on the last cell: with 6 cells, index 7 becomes 5.
    const int u = std::clamp(int(std::floor(p[AxeU(a)] / Cote)), 0, Taille(AxeU(a)) - 1);
    const int v = std::clamp(int(std::floor(p[AxeV(a)] / Cote)), 0, Taille(AxeV(a)) - 1);
    return Case{u, v};
}

// The face seen along the axis at that place: the first full block from the side the
// face looks to, else the plate (or the far side of the area).
ZoneConstruction::Face ZoneConstruction::FaceAuDessusDe(int axe, int sens, Case c) const
{
    Dessins::Bloc b;
    DefinirCoordonnee(b, AxeU(axe), std::clamp(c.u, 0, Taille(AxeU(axe)) - 1));
    DefinirCoordonnee(b, AxeV(axe), std::clamp(c.v, 0, Taille(AxeV(axe)) - 1));
    const int n = Taille(axe);
    for (int i = 0; i < n; ++i) {
        // Goes inward from the side the face looks to, so the first full block is the one visible
        // from there: from n - 1 down for a positive face, from 0 up for a negative one.
        DefinirCoordonnee(b, axe, sens > 0 ? n - 1 - i : i);
        if (solide_.Plein(b))
            return {b, axe, sens};
    }
    // With no block in the column, the imaginary block just outside carries the face: layer -1
    // puts it at level 0, layer n at the far side. This makes the first layer added fall inside
    // the area in both cases.
    DefinirCoordonnee(b, axe, sens > 0 ? -1 : n);
    return {b, axe, sens};
}

// The keyboard builds on the faces that look most toward the camera; the plate and the
// tops are taken whenever the camera looks down at all.
void ZoneConstruction::ChoisirAxeDuCurseur()
{
    // A step in progress keeps its face even if the camera turns with the keys.
    if (etape_ != Etape::Rien)
        return;
    const QVector3D v = VuePiece3D::VersObservateur(camera_);
    int axe = 2;
    // The height of the unit vector falls below 0.25 at about 14.5 degrees of elevation; from
    // there down the side that looks most toward the camera is taken, x or y.
    if (std::abs(v.z()) < 0.25f)
        axe = std::abs(v.x()) > std::abs(v.y()) ? 0 : 1;
    const int sens = v[axe] >= 0 ? 1 : -1;
    // Same face direction, nothing to do: the cursor must not move at each small turn.
    if (axe == curseur_.axe && sens == curseur_.sens)
        return;
    // The cursor may sit on an imaginary block at -1 or n; brought back into the area, its
    // position gives a valid cell seen along the new axis.
    Dessins::Bloc b = curseur_.bloc;
    for (int a = 0; a < 3; ++a)
        DefinirCoordonnee(b, a, std::clamp(Coordonnee(b, a), 0, Taille(a) - 1));
    curseur_ = FaceAuDessusDe(axe, sens, {Coordonnee(b, AxeU(axe)), Coordonnee(b, AxeV(axe))});
}

// ---- building ----------------------------------------------------------------------

std::optional<BoiteBlocs> ZoneConstruction::BoiteEnCours() const
{
    if (etape_ == Etape::Rien)
        return std::nullopt;
    // A positive k counts layers out of the face, a negative one layers into it. For layer 2
    // looking up, k = 3 gives layers 3 to 5 and k = -2 gives layers 1 to 2. While the rectangle is
    // being drawn, one layer is shown as a preview.
    const int a = plan_.axe, couche = Coordonnee(plan_.bloc, a), s = plan_.sens;
    const int k = etape_ == Etape::Tirage ? profondeur_ : (outil_ == Outil::Ajouter ? 1 : -1);
    // Out of the face: the layers beyond it; into it: its own layer and those behind.
    const int premier = k > 0 ? couche + s : couche, dernier = k > 0 ? couche + s * k : couche + s * (k + 1);
    std::array<int, 3> bas{}, taille{};
    // First and last may come in either order, as may the two corners of the rectangle; the
    // minimum and the difference plus one give a box with positive sizes. It is not trimmed to the
    // area here: paintGL passes it through Rogner before drawing, Poser sends it as it is.
    bas[size_t(a)] = std::min(premier, dernier);
    taille[size_t(a)] = std::abs(dernier - premier) + 1;
    bas[size_t(AxeU(a))] = std::min(debut_.u, fin_.u);
    taille[size_t(AxeU(a))] = std::abs(fin_.u - debut_.u) + 1;
    bas[size_t(AxeV(a))] = std::min(debut_.v, fin_.v);
    taille[size_t(AxeV(a))] = std::abs(fin_.v - debut_.v) + 1;
    return BoiteBlocs{bas[0], bas[1], bas[2], taille[0], taille[1], taille[2]};
}

void ZoneConstruction::Commencer(const Face& f)
{
    plan_ = f;
    // Both corners start on the same cell, so a click without a drag makes a rectangle of one
    // cell.
    debut_ = fin_ = CaseDe(f);
    etape_ = Etape::Rectangle;
    update();
    emit EtapeChangee();
}

void ZoneConstruction::FinirRectangle()
{
    etape_ = Etape::Tirage;
    // The pull starts with one layer in the tool's direction, as the preview showed it.
    profondeur_ = outil_ == Outil::Ajouter ? 1 : -1;
    update();
    emit EtapeChangee();
}

void ZoneConstruction::Poser()
{
    // Read before the step is reset, since BoiteEnCours gives nothing at Rien.
    const std::optional<BoiteBlocs> boite = BoiteEnCours();
    const Outil outil = profondeur_ > 0 ? Outil::Ajouter : Outil::Creuser;
    // The state is back at rest before the signals go out: a slot that answers Construire by
    // calling DefinirSolide then gets the cursor put back on the changed solid.
    etape_ = Etape::Rien;
    clavier_ = false;
    update();
    if (boite)
        emit Construire(outil, *boite);
    emit EtapeChangee();
}

void ZoneConstruction::Abandonner()
{
    // Silent when nothing is in progress, so callers need not check and no needless EtapeChangee
    // goes out.
    if (etape_ == Etape::Rien)
        return;
    etape_ = Etape::Rien;
    clavier_ = false;
    update();
    emit EtapeChangee();
}

void ZoneConstruction::ChangerProfondeur(int pas)
{
    // The largest dimension is enough to cross the area along any axis: 6 for 6 x 6 x 4.
    const int limite = std::max({solide_.nx(), solide_.ny(), solide_.nz()});
    // The depth never passes through 0: when adding, one step back from 1 stays at 1. A change of
    // 0 only applies the limits, as TirerVers does.
    profondeur_ = outil_ == Outil::Ajouter ? std::clamp(profondeur_ + pas, 1, limite)
                                           : std::clamp(profondeur_ + pas, -limite, -1);
    update();
}

// The depth whose end lies nearest the pointer along the face's normal, drawn from the
// rectangle's middle: the point of that line closest to the ray under the pointer.
void ZoneConstruction::TirerVers(const QPointF& pixel)
{
    const int a = plan_.axe;
    QVector3D milieu;
    // The middle of the rectangle on the face's plane. The + 1 takes in the far side of the last
    // cell: cells 2 to 4 give 3.5 cells, 17.5 mm with sides of 5 mm.
    milieu[a] = float(Coordonnee(plan_.bloc, a) + (plan_.sens > 0 ? 1 : 0)) * Cote;
    milieu[AxeU(a)] = float(debut_.u + fin_.u + 1) / 2 * Cote;
    milieu[AxeV(a)] = float(debut_.v + fin_.v + 1) / 2 * Cote;
    const QVector3D normale = Axe(a, float(plan_.sens));
    // A normal that points at the eye gives no pull on the screen: the wheel or the
    // keys pull then.
    const QPointF ecart = EnEcran(milieu + normale * Cote) - EnEcran(milieu);
    // The test is in pixels for one block along the normal, so it also stops the pull when the
    // view is zoomed far out.
    if (std::hypot(ecart.x(), ecart.y()) < 4)
        return;
    QVector3D o, d;
    Visee(pixel, o, d);
    const QVector3D w = milieu - o;
    const float b = QVector3D::dotProduct(normale, d), e = QVector3D::dotProduct(d, w),
                f = QVector3D::dotProduct(normale, w);
    // Both directions have unit length, so the usual closest point of two lines reduces to this.
    // With the normal along z, the middle at the origin and a ray from (0, -50, 12) along y: b =
    // 0, e = 50, f = -12, hence t = 12 mm and, for blocks of 5 mm, 2 layers. Near 0 the lines are
    // parallel and no point is closest.
    const float denominateur = 1 - b * b;
    if (denominateur < 1e-6f)
        return;
    const float t = (b * e - f) / denominateur;
    const int k = int(std::lround(t / Cote));
    const int avant = profondeur_;
    // A pointer on the wrong side of the face holds the depth at one layer; it does not switch
    // tools.
    profondeur_ = outil_ == Outil::Ajouter ? std::max(k, 1) : std::min(k, -1);
    ChangerProfondeur(0);
    if (profondeur_ != avant)
        update();
}

// Arrows on the screen: along the face's axis that runs most nearly right, and the
// other one up.
void ZoneConstruction::DeplacerCurseur(int dx, int dy)
{
    const Face& surface = etape_ == Etape::Rectangle ? plan_ : curseur_;
    const int a = surface.axe, au = AxeU(a), av = AxeV(a);
    const double az = Radians(camera_.azimut);
    const QVector3D droite(float(std::cos(az)), float(std::sin(az)), 0);
    const QVector3D haut = QVector3D::crossProduct(VuePiece3D::VersObservateur(camera_), droite);
    // Compares how far each axis of the face runs along the screen's right; the larger one follows
    // the left and right arrows.
    const bool uADroite = std::abs(droite[au]) >= std::abs(droite[av]);
    const int axeX = uADroite ? au : av, axeY = uADroite ? av : au;
    // From behind, at azimuth 180, the screen's right is -x, so the right arrow has to lower x.
    const int signeX = droite[axeX] < 0 ? -1 : 1, signeY = haut[axeY] < 0 ? -1 : 1;
    Case c = etape_ == Etape::Rectangle ? fin_ : CaseDe(curseur_);
    auto bouger = [&](int axe, int pas) {
        int& valeur = axe == au ? c.u : c.v;
        valeur = std::clamp(valeur + pas, 0, Taille(axe) - 1);
    };
    bouger(axeX, dx * signeX);
    bouger(axeY, dy * signeY);
    // Drawing a rectangle, the arrows move its end corner and the cursor stays in the plane of the
    // start. At rest the cursor is looked up again in its new column, so it climbs onto blocks and
    // comes down again.
    if (etape_ == Etape::Rectangle) {
        fin_ = c;
        curseur_ = plan_;
        DefinirCoordonnee(curseur_.bloc, au, c.u);
        DefinirCoordonnee(curseur_.bloc, av, c.v);
    } else {
        curseur_ = FaceAuDessusDe(a, surface.sens, c);
    }
    update();
}

// ---- input -------------------------------------------------------------------------

void ZoneConstruction::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    dernierePosition_ = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        tourne_ = true;
        // Turning drops the box in progress, whether it was begun with the mouse or the keys.
        Abandonner();
        return;
    }
    if (e->button() != Qt::LeftButton || !active_)
        return;
    // Any left press places the box, wherever the pointer is; this comes before the search for a
    // face so that the click does not start a new rectangle.
    if (etape_ == Etape::Tirage) {
        Poser();
        return;
    }
    // The mouse takes over from a rectangle begun with the keys.
    if (etape_ == Etape::Rectangle && clavier_)
        Abandonner();
    if (const std::optional<Face> f = FaceSous(e->position())) {
        clavier_ = false;
        Commencer(*f);
    }
}

void ZoneConstruction::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // The button is checked as well as the flag, in case its release never reached this widget.
    if (tourne_ && (e->buttons() & Qt::RightButton)) {
        const QPoint d = p - dernierePosition_;
        dernierePosition_ = p;
        // Dragging 10 pixels to the right takes 5 degrees off the azimuth, so the part follows the
        // hand.
        Tourner(-d.x() * PasSouris, d.y() * PasSouris);
        return;
    }
    if (etape_ == Etape::Rectangle && !clavier_) { // the left button is down until it ends
        // Redraws only when the end reaches another cell; off the plane the last cell stays.
        if (const std::optional<Case> c = CaseDuPlan(plan_, e->position()); c && !(*c == fin_)) {
            fin_ = *c;
            update();
        }
    } else if (etape_ == Etape::Tirage && !clavier_) {
        // No button is held here. A pull begun with the keys ignores the mouse, so that a nudge
        // does not change its depth.
        TirerVers(e->position());
    }
}

void ZoneConstruction::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        tourne_ = false;
        return;
    }
    if (e->button() != Qt::LeftButton || etape_ != Etape::Rectangle || clavier_)
        return;
    // The release has its own position, which may differ from that of the last move.
    if (const std::optional<Case> c = CaseDuPlan(plan_, e->position()))
        fin_ = *c;
    FinirRectangle();
}

void ZoneConstruction::wheelEvent(QWheelEvent* e)
{
    // Fine wheels and touchpads send parts of a notch: they add up to whole ones.
    molette_ += e->angleDelta().y();
    // 120 units make a notch. Three events of 50 give 150: one notch, 30 kept for later. The
    // division rounds toward zero, so turning the other way works alike.
    const int crans = molette_ / 120;
    molette_ -= crans * 120;
    if (crans == 0)
        return;
    if (etape_ == Etape::Tirage) {
        ChangerProfondeur(crans);
        return;
    }
    // About 15% a notch. Echelle() turns the fitted scale into a number, so from the first notch
    // on the scale is fixed and no longer follows the window, until DefinirEchelle(0).
    DefinirEchelle(std::clamp(Echelle() * std::pow(1.15, crans), 0.5, 60.0));
}

void ZoneConstruction::keyPressEvent(QKeyEvent* e)
{
    const bool tour = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int dx = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
        const int dy = e->key() == Qt::Key_Down ? -1 : e->key() == Qt::Key_Up ? 1 : 0;
        // Signs as for the drag: Ctrl+Left turns like a drag to the left, Ctrl+Up like a drag
        // downward.
        if (tour)
            Tourner(-dx * PasClavierTour, dy * PasClavierTour);
        else if (active_ && etape_ != Etape::Tirage && (etape_ == Etape::Rien || clavier_))
            DeplacerCurseur(dx, dy);
        // The arrows are taken even when they do nothing, as during a pull or a rectangle drawn
        // with the mouse.
        return;
    }
    case Qt::Key_Space:
        if (!active_)
            break;
        if (etape_ == Etape::Rien) {
            // Set before Commencer, which signals the new step; from then on moves and releases of
            // the mouse leave the box alone.
            clavier_ = true;
            Commencer(curseur_);
        } else if (etape_ == Etape::Rectangle) {
            FinirRectangle();
        } else {
            Poser();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter finishes a step but does not begin one; at rest it goes to the base class, as does
        // Escape, so that a parent window can use it.
        if (etape_ == Etape::Rectangle) {
            FinirRectangle();
            return;
        }
        if (etape_ == Etape::Tirage) {
            Poser();
            return;
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        if (etape_ == Etape::Tirage) {
            // Adds to the signed depth: plus lengthens an added block, while for a hole it goes
            // from -3 to -2, and minus deepens it.
            ChangerProfondeur(e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal ? 1 : -1);
            return;
        }
        break;
    case Qt::Key_Escape:
        if (etape_ != Etape::Rien) {
            Abandonner();
            return;
        }
        break;
    default:
        break;
    }
    QOpenGLWidget::keyPressEvent(e);
}

void ZoneConstruction::focusInEvent(QFocusEvent* e)
{
    // The keyboard cursor is drawn only with the focus, so gaining or losing it needs a redraw.
    update();
    QOpenGLWidget::focusInEvent(e);
}

void ZoneConstruction::focusOutEvent(QFocusEvent* e)
{
    update();
    QOpenGLWidget::focusOutEvent(e);
}

// ---- drawing -----------------------------------------------------------------------

void ZoneConstruction::initializeGL()
{
    // Resolves the OpenGL functions for this context; no gl call may come before it.
    initializeOpenGLFunctions();
    programme_ = std::make_unique<QOpenGLShaderProgram>();
    programme_->addShaderFromSourceCode(QOpenGLShader::Vertex, Source(Sommets, false));
    programme_->addShaderFromSourceCode(QOpenGLShader::Fragment, Source(Fragments, true));
    // Locations take effect at the link, so they are bound before it; Dessiner uses the numbers 0
    // and 1 directly.
    programme_->bindAttributeLocation("position", 0);
    programme_->bindAttributeLocation("normale", 1);
    if (!programme_->link())
        qWarning("Construire la pièce : shaders refusés par le pilote OpenGL : %s", qPrintable(programme_->log()));
    tampon_.create();
    // The one buffer is refilled for each group of faces or lines at every frame.
    tampon_.setUsagePattern(QOpenGLBuffer::StreamDraw);
    pret_ = true;
}

// Nothing to keep: QOpenGLWidget sets the viewport, and Matrice reads the window's size at each
// use.
void ZoneConstruction::resizeGL(int, int) {}

// The solid's faces that no block covers (but the bottoms on the plate), and its edges:
// a side of a face is an edge unless the face goes on flat into its neighbour's.
void ZoneConstruction::AjouterSolide(Maillage& m, const SolideBlocs& s, float decalageX) const
{
    const QVector3D decalage(decalageX, 0, 0);
    for (const Dessins::Bloc& b : s.Blocs())
        for (int a = 0; a < 3; ++a)
            for (int sens : {-1, 1}) {
                // A bottom lying on the plate would share its plane and is never seen from above;
                // the bottom of an overhanging block is kept.
                if (s.Plein(Voisin(b, a, sens)) || (a == 2 && sens < 0 && b.z == 0))
                    continue;
                const int au = AxeU(a), av = AxeV(a);
                QVector3D coin(float(b.x) * Cote, float(b.y) * Cote, float(b.z) * Cote);
                coin += decalage;
                // The corner with the lowest coordinates of this face, from which u and v span it.
                coin[a] += sens > 0 ? Cote : 0;
                const QVector3D u = Axe(au, Cote), v = Axe(av, Cote), n = Axe(a, float(sens));
                Quadrilatere(m.faces, coin, u, v, n);
                const std::pair<int, int> cotes[] = {{au, -1}, {au, 1}, {av, -1}, {av, 1}};
                for (const auto& [axe, cote] : cotes) {
                    // The neighbour across this side carries the face on flat if it is full and
                    // nothing covers it on the side the face looks to. Two blocks side by side
                    // thus have no line between their tops, but a block standing on the second
                    // brings the line back.
                    const Dessins::Bloc q = Voisin(b, axe, cote);
                    if (s.Plein(q) && !s.Plein(Voisin(q, a, sens)))
                        continue;
                    const QVector3D debut = coin + (cote > 0 ? Axe(axe, Cote) : QVector3D());
                    // A side crossed along one axis of the face runs along the other.
                    const QVector3D le_long = axe == au ? v : u;
                    Pousser(m.aretes, debut);
                    Pousser(m.aretes, debut + le_long);
                }
            }
}

void ZoneConstruction::AjouterPlateau(Maillage& m, float decalageX) const
{
    const float l = float(solide_.nx()) * Cote, p = float(solide_.ny()) * Cote;
    Quadrilatere(m.faces, QVector3D(decalageX, 0, 0), QVector3D(l, 0, 0), QVector3D(0, p, 0), QVector3D(0, 0, 1));
}

// A box's faces and edges, `gonfle` mm larger all round so that it shows over the solid.
void ZoneConstruction::AjouterBoite(Maillage& m, const BoiteBlocs& b, float gonfle) const
{
    // Moves the low corner out and adds twice the margin to the size: 10 mm with a margin of 0.15
    // becomes 10.3 mm, still centred on the same blocks.
    const QVector3D bas = QVector3D(float(b.x), float(b.y), float(b.z)) * Cote - QVector3D(gonfle, gonfle, gonfle);
    const QVector3D taille = QVector3D(float(b.dx), float(b.dy), float(b.dz)) * Cote
                             + 2 * QVector3D(gonfle, gonfle, gonfle);
    for (int a = 0; a < 3; ++a) {
        const int au = AxeU(a), av = AxeV(a);
        const QVector3D u = Axe(au, taille[au]), v = Axe(av, taille[av]);
        for (int sens : {-1, 1}) {
            QVector3D coin = bas;
            coin[a] += sens > 0 ? taille[a] : 0;
            Quadrilatere(m.faces, coin, u, v, Axe(a, float(sens)));
            // Each face gives only its two edges along u, twelve segments in all. They make up the
            // box's twelve edges without repeats as long as AxeU returns a different axis for each
            // of the three values of a.
            for (const QVector3D& debut : {coin, coin + v}) {
                Pousser(m.aretes, debut);
                Pousser(m.aretes, debut + u);
            }
        }
    }
}

void ZoneConstruction::Dessiner(const std::vector<float>& faces, const QVector4D& couleur, bool aretes,
                                const QVector4D& trait, const std::vector<float>& lignes, float largeur)
{
    programme_->bind();
    programme_->setUniformValue("mvp", Matrice());
    tampon_.bind();
    if (!faces.empty()) {
        // Faces and lines use the same buffer in turn, so each is drawn before the next allocate
        // replaces it, and the attribute layout is set again after each fill.
        tampon_.allocate(faces.data(), int(faces.size() * sizeof(float)));
        programme_->setUniformValue("couleur", couleur);
        programme_->setUniformValue("eclaire", 1.0f);
        programme_->enableAttributeArray(0);
        programme_->enableAttributeArray(1);
        programme_->setAttributeBuffer(0, GL_FLOAT, 0, 3, 6 * sizeof(float));
        programme_->setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 3, 6 * sizeof(float));
        // Faces a little behind the lines drawn on them.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(faces.size() / 6));
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Lines carry no normals: left on, this array would read past their data. A constant
        // normal is set for them further down.
        programme_->disableAttributeArray(1);
    }
    if (aretes && !lignes.empty()) {
        tampon_.allocate(lignes.data(), int(lignes.size() * sizeof(float)));
        programme_->setUniformValue("couleur", trait);
        programme_->setUniformValue("eclaire", 0.0f);
        programme_->enableAttributeArray(0);
        programme_->setAttributeBuffer(0, GL_FLOAT, 0, 3, 3 * sizeof(float));
        programme_->setAttributeValue(1, 0.0f, 0.0f, 1.0f);
        // Line widths count in device pixels: a width of 2 on a screen with a ratio of 2 asks for
        // 4.
        glLineWidth(largeur * float(devicePixelRatioF()));
        glDrawArrays(GL_LINES, 0, GLsizei(lignes.size() / 3));
    }
    programme_->disableAttributeArray(0);
    tampon_.release();
    programme_->release();
}

void ZoneConstruction::paintGL()
{
    ++images_;
    glClearColor(0.80f, 0.82f, 0.85f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // If the shaders did not link, the frame is just the cleared background.
    if (!pret_ || !programme_->isLinked())
        return;
    // Set at every frame, since the QPainter used at the end of the previous one may have changed
    // the OpenGL state.
    glEnable(GL_DEPTH_TEST);
    // Less or equal, so that lines at the same depth as earlier ones still show, such as the
    // footprint drawn over the grid.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    // The plates, their 5 mm grid, the part's footprint drawn stronger on them, and
    // the solids.
    const float decalageVoisin = float(solide_.nx() + 1) * Cote;
    std::vector<float> grille, emprise;
    for (float decalage : voisin_ ? std::vector<float>{0, decalageVoisin} : std::vector<float>{0}) {
        for (int i = 0; i <= solide_.nx(); ++i) {
            Pousser(grille, {decalage + float(i) * Cote, 0, 0});
            Pousser(grille, {decalage + float(i) * Cote, float(solide_.ny()) * Cote, 0});
        }
        for (int j = 0; j <= solide_.ny(); ++j) {
            Pousser(grille, {decalage, float(j) * Cote, 0});
            Pousser(grille, {decalage + float(solide_.nx()) * Cote, float(j) * Cote, 0});
        }
        const float x0 = decalage + float(Dessins::MargeBlocs) * Cote, y0 = float(Dessins::MargeBlocs) * Cote;
        const float x1 = x0 + float(Dessins::EnveloppeBlocs[0]) * Cote,
                    y1 = y0 + float(Dessins::EnveloppeBlocs[1]) * Cote;
        const QVector3D coins[] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        // The modulo joins the last corner to the first and closes the outline.
        for (int i = 0; i < 4; ++i) {
            const QVector3D &a = coins[i], &b = coins[(i + 1) % 4];
            Pousser(emprise, a);
            Pousser(emprise, b);
        }
    }
    Maillage plateau;
    AjouterPlateau(plateau, 0);
    if (voisin_)
        AjouterPlateau(plateau, decalageVoisin);
    Dessiner(plateau.faces, QVector4D(0.97f, 0.97f, 0.93f, 1), true, QVector4D(0.62f, 0.70f, 0.80f, 1), grille, 1);
    Dessiner({}, {}, true, QVector4D(0.25f, 0.38f, 0.60f, 1), emprise, 2);

    Maillage eleve;
    AjouterSolide(eleve, solide_, 0);
    Dessiner(eleve.faces, QVector4D(0.84f, 0.84f, 0.84f, 1), true, QVector4D(0, 0, 0, 1), eleve.aretes, 2);
    if (voisin_) {
        Maillage autre;
        AjouterSolide(autre, *voisin_, decalageVoisin);
        Dessiner(autre.faces, QVector4D(0.74f, 0.82f, 0.95f, 1), true, QVector4D(0, 0, 0, 1), autre.aretes, 2);
    }

    // See-through things last, over what is opaque, without hiding one another.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // These shapes are still hidden by solid ones in front of them, but leave no depth of their
    // own.
    glDepthMask(GL_FALSE);
    if (const std::optional<BoiteBlocs> boite = BoiteEnCours()) {
        Maillage m;
        AjouterBoite(m, solide_.Rogner(*boite), 0.15f);
        // During the pull the sign of the depth decides the colour, as it decides the tool in
        // Poser; before it, the tool itself.
        const bool ajout = etape_ == Etape::Tirage ? profondeur_ > 0 : outil_ == Outil::Ajouter;
        const QVector4D couleur = ajout ? QVector4D(0.15f, 0.70f, 0.25f, 0.45f) : QVector4D(0.90f, 0.15f, 0.15f, 0.45f);
        Dessiner(m.faces, couleur, true, QVector4D(couleur.toVector3D() * 0.6f, 1), m.aretes, 2);
    }
    // Hidden while the mouse is drawing a box, shown through all the steps of one made with the
    // keys.
    if (hasFocus() && active_ && (etape_ == Etape::Rien || clavier_)) {
        // The keyboard's cursor: the square of its face, a little out of it.
        std::vector<float> carre;
        const int a = curseur_.axe, au = AxeU(a), av = AxeV(a);
        QVector3D coin(float(curseur_.bloc.x) * Cote, float(curseur_.bloc.y) * Cote, float(curseur_.bloc.z) * Cote);
        // 0.2 mm out of the face on the side it looks to: on the plate, layer -1 gives -5 + 5 +
        // 0.2 with blocks of 5 mm.
        coin[a] += (curseur_.sens > 0 ? Cote : 0) + 0.2f * float(curseur_.sens);
        const QVector3D u = Axe(au, Cote), v = Axe(av, Cote);
        const QVector3D coins[] = {coin, coin + u, coin + u + v, coin + v};
        for (int i = 0; i < 4; ++i) {
            Pousser(carre, coins[i]);
            Pousser(carre, coins[(i + 1) % 4]);
        }
        // Without the depth test the cursor shows even when blocks stand in front of it.
        glDisable(GL_DEPTH_TEST);
        Dessiner({}, {}, true, QVector4D(0.80f, 0, 0.65f, 1), carre, 3);
        glEnable(GL_DEPTH_TEST);
    }
    if (solution_) {
        Maillage m;
        // No offset: the solution is laid over the solid being built, not over the neighbour.
        AjouterSolide(m, *solution_, 0);
        Dessiner(m.faces, QVector4D(0.20f, 0.40f, 0.95f, 0.30f), true, QVector4D(0.05f, 0.15f, 0.55f, 0.9f), m.aretes,
                 1.5f);
    }
    // Must be turned back on: glClear obeys this mask, and the next frame would keep the old
    // depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);

    // Where the front is, and whose solid each is when there are two.
    QPainter p(this);
    p.setPen(QColor(40, 60, 100));
    QFont police = font();
    police.setBold(true);
    p.setFont(police);
    auto legende = [&](float decalage, const QString& texte) {
        // The middle of the plate's front edge, projected with the current camera, so the words
        // follow it as the view turns.
        const QPointF devant = EnEcran({decalage + float(solide_.nx()) * Cote / 2, 0, 0});
        p.drawText(QRectF(devant.x() - 150, devant.y() + 4, 300, 20), Qt::AlignHCenter | Qt::AlignTop, texte);
    };
    if (voisin_) {
        legende(0, QStringLiteral("Votre pièce (face)"));
        legende(decalageVoisin, QStringLiteral("La pièce du dessin (face)"));
    } else {
        legende(0, QStringLiteral("Face"));
    }
}

// The hint line: what the mouse and the keys do at this step.
QString ZoneConstruction::TexteAide(Outil outil, Etape etape)
{
    const bool ajout = outil == ZoneConstruction::Outil::Ajouter;
    switch (etape) {
    case ZoneConstruction::Etape::Rien:
        return (ajout ? QStringLiteral("Ajouter\u202F: appuyez sur une face ou sur le plateau et tirez un rectangle. ")
                      : QStringLiteral("Creuser\u202F: appuyez sur une face et tirez un rectangle. "))
               + QStringLiteral("Clic droit tiré\u202F: tourner\u202F; molette\u202F: zoom. Clavier\u202F: "
                                "flèches, Espace pour commencer le rectangle, Ctrl+flèches pour tourner.");
    case ZoneConstruction::Etape::Rectangle:
        return QStringLiteral("Tirez le rectangle sur la grille de 5 mm, puis relâchez (au clavier\u202F: flèches, "
                              "puis Espace). Échap\u202F: abandonner.");
    case ZoneConstruction::Etape::Tirage:
        // The pull has its text after the switch, once for each tool.
        break;
    }
    if (ajout)
        return QStringLiteral("Éloignez la souris de la face (ou molette, ou + et −) pour tirer le bloc de 5 mm en "
                              "5 mm, puis cliquez (ou Entrée) pour le poser. Échap\u202F: abandonner.");
    return QStringLiteral("Enfoncez dans la pièce avec la souris (ou molette, ou + et −) de 5 mm en 5 mm, puis "
                          "cliquez (ou Entrée) pour creuser. Échap\u202F: abandonner.");
}
