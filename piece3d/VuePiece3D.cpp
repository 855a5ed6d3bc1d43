// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "VuePiece3D.h"

#include "Constantes.h"
#include "TraitsEcran.h"
#include "Vue2D.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double Pi = 3.14159265358979323846;
double Radians(double degres) { return degres * Pi / 180; }

// Widths in pixels at a device pixel ratio of 1, as on the sheets (the view's model
// holds them): visible edges 2, hidden ones half as wide, their dashes and gaps.
constexpr float TraitVu = float(Dessins::TraitVuALEcran), TraitCache = TraitVu / 2, Tiret = float(Dessins::TiretCache),
                Blanc = float(Dessins::BlancCache);
// The perspective's field of view (degrees) when it is not a parallel projection.
constexpr double ChampPerspective = 30;
// The cavalier perspective's receding edges: 45 degrees, halved.
const double Fuite = 0.5 * std::sqrt(0.5);
constexpr double PasClavier = 5, PasSouris = 0.5; // degrees a key press, a pixel of drag

const QColor Rouge(200, 0, 0);

// The same shader text for OpenGL 2.1 and OpenGL ES 2.0: attributes and varyings,
// one version line and the precision that ES asks of a fragment shader.
QByteArray Source(const char* corps, bool fragment)
{
    // The answer depends on the context current at the time of the call, so call it where one is
    // current, as initializeGL does; with no context the desktop version line is chosen.
    const QOpenGLContext* c = QOpenGLContext::currentContext();
    QByteArray entete;
    if (c && c->isOpenGLES()) {
        entete = "#version 100\n";
        // GLSL ES gives floats a default precision in vertex shaders but none in fragment shaders,
        // so without these lines the fragment shader would not compile there.
        if (fragment)
            entete += "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump "
                      "float;\n#endif\n";
    } else {
        entete = "#version 120\n";
    }
    return entete + corps;
}

// `lumiere` is the direction to the observer, so the shading follows the camera: a face seen
// square on gets 0.6 + 0.4 = 1, one seen edge on 0.6. The abs makes the result independent of
// which way the triangle is wound.
const char* const SommetsFaces = R"(
attribute vec3 position;
attribute vec3 normale;
uniform mat4 mvp;
uniform vec3 lumiere;
varying float clarte;
void main() {
    gl_Position = mvp * vec4(position, 1.0);
    clarte = 0.6 + 0.4 * abs(dot(normalize(normale), lumiere));
}
)";
const char* const FragmentsFaces = R"(
uniform vec4 couleur;
varying float clarte;
void main() { gl_FragColor = vec4(couleur.rgb * clarte, couleur.a); }
)";
// Edges come as strips already on the screen (positions in normalised device
// coordinates); `pas` counts the dash periods along the edge, `part` is the share of
// a period its dashes take.
const char* const SommetsAretes = R"(
attribute vec3 position;
attribute float pas;
attribute float part;
varying float periode;
varying float partTiret;
void main() {
    gl_Position = vec4(position, 1.0);
    periode = pas;
    partTiret = part;
}
)";
const char* const FragmentsAretes = R"(
uniform float tirets;
uniform vec4 couleur;
varying float periode;
varying float partTiret;
void main() {
    if (tirets > 0.5 && fract(periode) > partTiret)
        discard;
    gl_FragColor = couleur;
}
)";

double Interpoler(double a, double b, double t) { return a + (b - a) * t; }

} // namespace

Camera VuePiece3D::CameraDe(int direction)
{
    switch (direction) {
    case 1:
        return {0, 0, 1};
    case 2:
        return {0, 90, 1};
    case 3:
        return {90, 0, 1};
    case 4: // behind, below and the left: where a wrong view may be seen from
        return {180, 0, 1};
    case 5:
        return {0, -90, 1};
    case 6:
        return {-90, 0, 1};
    default: // looking from (f, -1, f), as the cavalier perspective does
        return {std::atan2(Fuite, 1.0) * 180 / Pi, std::asin(Fuite / std::sqrt(1 + 2 * Fuite * Fuite)) * 180 / Pi, 0};
    }
}

// Unit vector from the part toward the eye. Azimuth 0 and elevation 0 give (0, -1, 0), azimuth 90
// gives (1, 0, 0), elevation 90 gives (0, 0, 1).
QVector3D VuePiece3D::VersObservateur(const Camera& c)
{
    const double a = Radians(c.azimut), e = Radians(c.elevation);
    return QVector3D(float(std::cos(e) * std::sin(a)), float(-std::cos(e) * std::cos(a)), float(std::sin(e)));
}

VuePiece3D::VuePiece3D(QWidget* parent) : QOpenGLWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 200);
    // The animation carries just a progress from 0 to 1; the camera is worked out from it between
    // depart_ and cible_, both set by Aller before the start.
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double t = v.toDouble();
        // Turn the shorter way round: from 350 to 10 the difference is -340, which becomes +20, so
        // the azimuth runs from 350 to 370 and not back through 180.
        double da = std::fmod(cible_.azimut - depart_.azimut, 360.0);
        if (da > 180)
            da -= 360;
        if (da < -180)
            da += 360;
        camera_ = {depart_.azimut + da * t, Interpoler(depart_.elevation, cible_.elevation, t),
                   Interpoler(depart_.orthographie, cible_.orthographie, t)};
        // Land on the exact target: the azimuth reached may differ from it by whole turns, such as
        // 370 for 10.
        if (t >= 1)
            camera_ = cible_;
        update();
        emit CameraDeplacee();
    });
}

// pret_ is set by initializeGL; a widget that was not shown has no OpenGL objects to release. The
// others must go while the context is current, so the programs are reset here and not left to the
// members' own destruction, which comes after doneCurrent.
VuePiece3D::~VuePiece3D()
{
    if (!pret_)
        return;
    makeCurrent();
    faces_.destroy();
    aretes_.destroy();
    programmeFaces_.reset();
    programmeAretes_.reset();
    doneCurrent();
}

// The smooth edges need no OpenGL and are found at once; the vertex buffer is only marked stale,
// as the context is sure to be current in paintGL. The camera stays where it is, and a direction
// below 1 means no arrow.
void VuePiece3D::DefinirModele(const ModelePiece& modele, int directionDemandee)
{
    modele_ = modele;
    TrouverAretesLisses();
    directionDemandee_ = directionDemandee;
    facesAJour_ = false;
    update();
}

// Finds the candidates for Silhouettes, once per model since they don't depend on the camera.
// Neighbours are matched by vertex index, so two triangles must share the indices of their common
// edge and be wound the same way: opposite windings give a negative dot product and the edge is
// dropped.
void VuePiece3D::TrouverAretesLisses()
{
    // Two triangles that meet at less than 60 degrees lie on one smooth surface; at
    // more, on two faces, whose edge is one of the model's sharp edges.
    std::map<std::pair<int, int>, std::vector<QVector3D>> voisins;
    for (const auto& t : modele_.triangles) {
        const QVector3D n = QVector3D::crossProduct(modele_.sommets[size_t(t[1])] - modele_.sommets[size_t(t[0])],
                                                    modele_.sommets[size_t(t[2])] - modele_.sommets[size_t(t[0])])
                                .normalized();
        for (int k = 0; k < 3; ++k) {
            // The smaller index goes first, so that both triangles reach the same key although
            // they run along the edge in opposite directions.
            const int a = t[size_t(k)], b = t[size_t((k + 1) % 3)];
            voisins[{std::min(a, b), std::max(a, b)}].push_back(n);
        }
    }
    lisses_.clear();
    for (const auto& [arete, normales] : voisins) {
        // An edge with one triangle is a border and one with three or more has no single pair of
        // sides; neither can be tested as a contour.
        if (normales.size() != 2)
            continue;
        const float d = QVector3D::dotProduct(normales[0], normales[1]);
        // 0.5 is the cosine of 60 degrees. The upper bound leaves out triangles within about a
        // quarter of a degree of coplanar, such as the two halves of a flat face, whose shared
        // edge is no contour.
        if (d > 0.5f && d < 0.99999f)
            lisses_.push_back({arete.first, arete.second, normales[0], normales[1]});
    }
}

// The perspective distance is the same formula as in Matrice() and must change with it, or the
// contours would be found for another eye than the one drawn. With a height of 600, a scale of 2
// and a field of 30 degrees it is about 560 mm.
QVector3D VuePiece3D::Oeil() const
{
    // Where Matrice() puts the camera; far away in a parallel projection.
    const double champ = ChampPerspective * (1 - camera_.orthographie);
    const float distance = champ < 0.2 ? 1e6f
                                       : float(std::max(height(), 1) / (2 * Echelle() * std::tan(Radians(champ) / 2)));
    return modele_.Centre() + VersObservateur(camera_) * distance;
}

// A curved surface has its outline where one triangle faces the eye and its neighbour faces away.
// This moves with the camera, so DessinerAretes asks for it again at each drawing.
std::vector<std::array<int, 2>> VuePiece3D::Silhouettes() const
{
    const QVector3D oeil = Oeil();
    std::vector<std::array<int, 2>> s;
    for (const AreteLisse& a : lisses_) {
        const QVector3D vers = oeil - (modele_.sommets[size_t(a.a)] + modele_.sommets[size_t(a.b)]) / 2;
        // A triangle seen exactly edge on gives 0 and counts as facing away.
        if ((QVector3D::dotProduct(a.n1, vers) > 0) != (QVector3D::dotProduct(a.n2, vers) > 0))
            s.push_back({a.a, a.b});
    }
    return s;
}

void VuePiece3D::DefinirTransparence(bool active)
{
    transparence_ = active;
    update();
}

// Leaves from wherever the camera is, even in the middle of an earlier move. A duration of 0 or
// less jumps there with a single CameraDeplacee; otherwise the signal comes with each step of the
// animation.
void VuePiece3D::Aller(const Camera& cible, int dureeMs)
{
    animation_.stop();
    depart_ = camera_;
    cible_ = cible;
    if (dureeMs <= 0) {
        camera_ = cible;
        update();
        emit CameraDeplacee();
        return;
    }
    animation_.setDuration(dureeMs);
    animation_.start();
}

// Zero or a negative value returns to the automatic scale of Echelle().
void VuePiece3D::DefinirEchelle(double pixelsParMm)
{
    echelle_ = pixelsParMm;
    update();
}

double VuePiece3D::Echelle() const
{
    if (echelle_ > 0)
        return echelle_;
    // Fits the part's diameter into 60 % of the smaller side: a radius of 50 in a window of 800 by
    // 600 gives 0.6 * 600 / 100 = 3.6 pixels a millimetre. It is worked out at each call, so it
    // follows a resize; the lower bound of 1 avoids dividing by zero on an empty model.
    return 0.6 * std::min(width(), height()) / std::max(2.0 * modele_.Rayon(), 1.0);
}

void VuePiece3D::Tourner(double dAzimut, double dElevation)
{
    // A running animation would overwrite the new angles at its next step.
    animation_.stop();
    camera_.azimut = std::fmod(camera_.azimut + dAzimut, 360.0);
    // Stopping at straight above and straight below keeps the part from tipping upside down.
    camera_.elevation = std::clamp(camera_.elevation + dElevation, -90.0, 90.0);
    update();
    emit CameraDeplacee();
}

void VuePiece3D::initializeGL()
{
    initializeOpenGLFunctions();
    programmeFaces_ = std::make_unique<QOpenGLShaderProgram>();
    programmeFaces_->addShaderFromSourceCode(QOpenGLShader::Vertex, Source(SommetsFaces, false));
    programmeFaces_->addShaderFromSourceCode(QOpenGLShader::Fragment, Source(FragmentsFaces, true));
    // Locations take effect at the link, so they are bound before it. The drawing methods refer to
    // the attributes by these numbers.
    programmeFaces_->bindAttributeLocation("position", 0);
    programmeFaces_->bindAttributeLocation("normale", 1);
    programmeFaces_->link();
    programmeAretes_ = std::make_unique<QOpenGLShaderProgram>();
    programmeAretes_->addShaderFromSourceCode(QOpenGLShader::Vertex, Source(SommetsAretes, false));
    programmeAretes_->addShaderFromSourceCode(QOpenGLShader::Fragment, Source(FragmentsAretes, true));
    programmeAretes_->bindAttributeLocation("position", 0);
    programmeAretes_->bindAttributeLocation("pas", 1);
    programmeAretes_->bindAttributeLocation("part", 2);
    programmeAretes_->link();
    // A failure is only logged here; paintGL tests isLinked again and then leaves the window
    // white.
    for (const auto* programme : {programmeFaces_.get(), programmeAretes_.get()})
        if (!programme->isLinked())
            qWarning("Pièce en 3D : shaders refusés par le pilote OpenGL : %s", qPrintable(programme->log()));
    faces_.create();
    aretes_.create();
    aretes_.setUsagePattern(QOpenGLBuffer::StreamDraw);
    pret_ = true;
    // The buffer just created is empty, even if a model was loaded into an earlier one.
    facesAJour_ = false;
}

// Nothing to keep: QOpenGLWidget sets the viewport, and Matrice() and Echelle() read the widget's
// size at each paint.
void VuePiece3D::resizeGL(int, int) {}

// The faces as flat-shaded triangles: a position and the face's normal a vertex.
void VuePiece3D::ChargerFaces()
{
    std::vector<float> donnees;
    // 18 floats a triangle: three vertices of six. Vertices are repeated and not shared, since
    // each triangle needs its own normal at its corners.
    donnees.reserve(modele_.triangles.size() * 18);
    for (const auto& t : modele_.triangles) {
        const QVector3D& a = modele_.sommets[size_t(t[0])];
        const QVector3D& b = modele_.sommets[size_t(t[1])];
        const QVector3D& c = modele_.sommets[size_t(t[2])];
        const QVector3D n = QVector3D::crossProduct(b - a, c - a).normalized();
        for (const QVector3D* s : {&a, &b, &c})
            for (float v : {s->x(), s->y(), s->z(), n.x(), n.y(), n.z()})
                donnees.push_back(v);
    }
    faces_.bind();
    faces_.allocate(donnees.data(), int(donnees.size() * sizeof(float)));
    faces_.release();
    sommetsFaces_ = int(modele_.triangles.size() * 3);
    facesAJour_ = true;
}

// Works in the widget's logical pixels; the device pixel ratio drops out in normalised
// coordinates. A millimetre at the part's centre measures Echelle() pixels in both projections, so
// the part keeps its size while an animation passes from one to the other.
QMatrix4x4 VuePiece3D::Matrice() const
{
    const float l = float(std::max(width(), 1)), h = float(std::max(height(), 1));
    const float s = float(Echelle());
    // A little more than the part's radius, so that the near and far planes don't cut its
    // outermost points.
    const float rayon = modele_.Rayon() * 1.05f + 1;
    const QVector3D centre = modele_.Centre();
    const QVector3D d = VersObservateur(camera_);
    const double a = Radians(camera_.azimut);
    // The right-hand direction comes from the azimuth alone and stays horizontal, so the upward
    // one is defined even at an elevation of 90 degrees, where a fixed vertical would be parallel
    // to the line of sight.
    const QVector3D droite(float(std::cos(a)), float(std::sin(a)), 0);
    const QVector3D haut = QVector3D::crossProduct(d, droite);
    QMatrix4x4 projection, vue;
    const double champ = ChampPerspective * (1 - camera_.orthographie);
    float distance = 3 * rayon;
    // As the field shrinks toward 0 the distance grows without limit; below 0.2 degrees the
    // parallel projection takes over.
    if (champ < 0.2) {
        projection.ortho(-l / 2 / s, l / 2 / s, -h / 2 / s, h / 2 / s, distance - rayon, distance + rayon);
    } else {
        // Far enough that a millimetre at the centre is `s` pixels, whatever the field.
        distance = float(h / (2 * s * std::tan(Radians(champ) / 2)));
        // Zoomed in, the eye can come closer than the radius and `distance - rayon` fall to zero
        // or below, which a perspective can't take; the near plane then stays at 5 % of the
        // distance.
        projection.perspective(float(champ), l / h, std::max(distance - rayon, 0.05f * distance), distance + rayon);
    }
    vue.lookAt(centre + d * distance, centre, haut);
    return projection * vue;
}

// With `couleur` false only the depth buffer is filled. The faces must already be in the buffer
// (ChargerFaces), and the caller sets the depth test, depth mask and blending.
void VuePiece3D::DessinerFaces(bool couleur, float alpha)
{
    programmeFaces_->bind();
    programmeFaces_->setUniformValue("mvp", Matrice());
    programmeFaces_->setUniformValue("lumiere", VersObservateur(camera_));
    const float gris = 0.82f;
    programmeFaces_->setUniformValue("couleur", QVector4D(gris, gris, gris, alpha));
    faces_.bind();
    programmeFaces_->enableAttributeArray(0);
    programmeFaces_->enableAttributeArray(1);
    programmeFaces_->setAttributeBuffer(0, GL_FLOAT, 0, 3, 6 * sizeof(float));
    programmeFaces_->setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 3, 6 * sizeof(float));
    glColorMask(couleur, couleur, couleur, couleur);
    // Faces a little behind the edges drawn on them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Without this shift an edge and its own face would fight for the same depth: visible edges
    // would come out broken, and bits of them would pass the GL_GREATER test of the hidden ones.
    glPolygonOffset(2, 2);
    glDrawArrays(GL_TRIANGLES, 0, sommetsFaces_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    programmeFaces_->disableAttributeArray(0);
    programmeFaces_->disableAttributeArray(1);
    faces_.release();
    programmeFaces_->release();
}

// Every edge as strips `largeur` device pixels wide, made on the screen from the
// edge's projected points: four corners a piece, its ends squared off beyond the
// points on visible edges as on the sheets; hidden ones dashed.
void VuePiece3D::DessinerAretes(bool cachees, float largeur)
{
    using namespace Ecran3D;
    // Points are projected here and not in the shader, since widths and dashes are measured in
    // device pixels. The y axis points up, as in normalised coordinates; DessinerFleche flips it
    // for QPainter.
    const QMatrix4x4 mvp = Matrice();
    const float l = float(width() * devicePixelRatioF()), h = float(height() * devicePixelRatioF());
    const float ratio = float(devicePixelRatioF());
    std::vector<PointEcran> sommets;
    std::vector<bool> derriere;
    for (const QVector3D& s : modele_.sommets) {
        const QVector4D c = mvp * QVector4D(s, 1);
        const QVector3D n = c.toVector3DAffine();
        sommets.push_back({(n.x() + 1) / 2 * l, (n.y() + 1) / 2 * h, n.z()});
        // With w at or below 0 the point is level with the eye or behind it, and its projection is
        // meaningless.
        derriere.push_back(c.w() <= 0);
    }
    std::vector<LigneEcran> lignes;
    // One point behind the eye drops the whole line, as it is not clipped.
    auto ajouter = [&](const auto& indices) {
        LigneEcran ligne;
        for (int i : indices) {
            if (derriere[size_t(i)])
                return;
            ligne.push_back(sommets[size_t(i)]);
        }
        lignes.push_back(std::move(ligne));
    };
    for (const auto& arete : modele_.aretes)
        ajouter(arete);
    for (const auto& s : Silhouettes())
        ajouter(s);
    std::vector<Trait> traits;
    if (cachees) {
        std::vector<std::array<PointEcran, 3>> faces;
        for (const auto& t : modele_.triangles)
            if (!derriere[size_t(t[0])] && !derriere[size_t(t[1])] && !derriere[size_t(t[2])])
                faces.push_back({sommets[size_t(t[0])], sommets[size_t(t[1])], sommets[size_t(t[2])]});
        // Dashes and gaps are given in hidden line widths, so they are multiplied by that width
        // and by the pixel ratio to get device pixels.
        traits = TraitsCaches(lignes, Tiret * TraitCache * ratio, Blanc * TraitCache * ratio, Occultation(faces, l, h));
    } else {
        traits = TraitsContinus(lignes);
    }
    std::vector<float> donnees;
    // Visible strips run on by half their width, which fills the notch where two meet at a corner.
    // Hidden ones stop at their points, where pasA and pasB apply.
    const float bout = cachees ? 0 : largeur / 2;
    for (const Trait& t : traits) {
        const float dx = t.b.x - t.a.x, dy = t.b.y - t.a.y, lg = std::hypot(dx, dy);
        // A piece seen end on has no direction on the screen, and the division below would be by
        // zero.
        if (lg < 1e-3f)
            continue;
        // From (10, 20) to (110, 20) with a width of 2, u is (1, 0) and n is (0, 1): the visible
        // strip covers x from 9 to 111 and y from 19 to 21.
        const float ux = dx / lg, uy = dy / lg, nx = -uy * largeur / 2, ny = ux * largeur / 2;
        auto coin = [&](const PointEcran& p, float avance, float cote, float pas) {
            const float x = p.x + ux * avance + nx * cote, y = p.y + uy * avance + ny * cote;
            for (float v : {x / l * 2 - 1, y / h * 2 - 1, p.z, pas, t.part})
                donnees.push_back(v);
        };
        // Two triangles share the diagonal from the start of one side to the end of the other;
        // their winding is of no account, as paintGL turns culling off.
        coin(t.a, -bout, -1, t.pasA);
        coin(t.a, -bout, 1, t.pasA);
        coin(t.b, bout, 1, t.pasB);
        coin(t.a, -bout, -1, t.pasA);
        coin(t.b, bout, 1, t.pasB);
        coin(t.b, bout, -1, t.pasB);
    }
    if (donnees.empty())
        return;
    programmeAretes_->bind();
    programmeAretes_->setUniformValue("tirets", cachees ? 1.0f : 0.0f);
    programmeAretes_->setUniformValue("couleur", QVector4D(0, 0, 0, 1));
    aretes_.bind();
    aretes_.allocate(donnees.data(), int(donnees.size() * sizeof(float)));
    for (int a = 0; a < 3; ++a)
        programmeAretes_->enableAttributeArray(a);
    // Five floats a vertex, in the order `coin` writes them: position, pas, part.
    constexpr int Pas = 5 * sizeof(float);
    programmeAretes_->setAttributeBuffer(0, GL_FLOAT, 0, 3, Pas);
    programmeAretes_->setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 1, Pas);
    programmeAretes_->setAttributeBuffer(2, GL_FLOAT, 4 * sizeof(float), 1, Pas);
    glDrawArrays(GL_TRIANGLES, 0, int(donnees.size() / 5));
    for (int a = 0; a < 3; ++a)
        programmeAretes_->disableAttributeArray(a);
    aretes_.release();
    programmeAretes_->release();
}

void VuePiece3D::paintGL()
{
    ++images_;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (modele_.triangles.empty() || !programmeFaces_->isLinked() || !programmeAretes_->isLinked())
        return;
    // Loaded here because the context is current, and before either pass draws the faces.
    if (!facesAJour_)
        ChargerFaces();
    const float ratio = float(devicePixelRatioF());
    // The state is set again at each paint, since the QPainter at the end works in the same
    // context and may change it.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (transparence_) {
        // The nearest faces into the depth buffer alone, then tinted over the
        // background; edges behind them thin and dashed, the others thick.
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        DessinerFaces(false, 1);
        // The second pass tests against the depths of the first without writing. Drawn with the
        // same matrix and offset, the nearest faces pass GL_LEQUAL and those behind fail, so tints
        // don't pile up through the part.
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        // The window stays opaque: the faces' alpha tints, it is not written.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        DessinerFaces(true, 0.3f);
        glDisable(GL_BLEND);
        // Keeps what lies behind the nearest face; the visible edges are then drawn by the
        // GL_LEQUAL pass below.
        glDepthFunc(GL_GREATER);
        DessinerAretes(true, TraitCache * ratio);
    } else {
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        DessinerFaces(true, 1);
        // Edges test the faces' depth but leave none of their own, so crossing strips don't cut
        // one another.
        glDepthMask(GL_FALSE);
    }
    glDepthFunc(GL_LEQUAL);
    DessinerAretes(false, TraitVu * ratio);
    // glClear obeys the depth mask: left off, it would keep this frame's depths in the next one.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);

    QPainter p(this);
    if (directionDemandee_ >= 1)
        DessinerFleche(p, Matrice());
}

// The direction asked: an arrow from outside the part toward it, and its name; seen
// end on (the camera in that direction), only the name, in the corner.
void VuePiece3D::DessinerFleche(QPainter& p, const QMatrix4x4& mvp)
{
    // The clamp keeps the lookup of the name within the known directions.
    const QString nom = QString::fromLatin1(
        Orthon::NomsDe(std::clamp(directionDemandee_, 1, Orthon::NombreDirections)).nom);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Rouge);
    QFont police = p.font();
    police.setBold(true);
    p.setFont(police);
    p.drawText(QRect(8, 6, width() - 16, 24), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("VUE DE ") + nom);

    const QVector3D d = VersObservateur(CameraDe(directionDemandee_));
    const float rayon = modele_.Rayon();
    // Gives whether the point is in front of the eye, and its place in the widget's logical pixels
    // with y downward, as QPainter counts.
    auto ecran = [&](const QVector3D& q) {
        const QVector4D c = mvp * QVector4D(q, 1);
        const QVector3D n = c.toVector3DAffine();
        return std::make_pair(c.w() > 0, QPointF((n.x() + 1) / 2 * width(), (1 - n.y()) / 2 * height()));
    };
    const auto [devantPointe, pointe] = ecran(modele_.Centre() + d * (rayon * 1.1f));
    const auto [devantQueue, queue] = ecran(modele_.Centre() + d * (rayon * 1.55f));
    const QPointF v = pointe - queue;
    const double longueur = std::hypot(v.x(), v.y());
    // Under 16 pixels there is no room for the 14-pixel head, and a length near 0 would spoil the
    // division below.
    if (!devantPointe || !devantQueue || longueur < 16)
        return;
    const QPointF u = v / longueur, n(-u.y(), u.x());
    p.setPen(QPen(Rouge, 3, Qt::SolidLine, Qt::RoundCap));
    // The line ends 10 pixels short of the tip, inside the head, so its round cap doesn't blunt
    // the point.
    p.drawLine(queue, pointe - u * 10);
    QPainterPath tete;
    tete.moveTo(pointe);
    tete.lineTo(pointe - u * 14 + n * 7);
    tete.lineTo(pointe - u * 14 - n * 7);
    tete.closeSubpath();
    p.fillPath(tete, Rouge);
    p.setPen(Rouge);
    // The name stays on the widget, below the title, wherever the camera looks from.
    QRectF place(queue - u * 14 - QPointF(40, 10), QSizeF(80, 20));
    // The inner max keeps the upper bound from falling below the lower one in a small widget,
    // which std::clamp does not allow.
    place.moveLeft(std::clamp(place.left(), 0.0, std::max(0.0, width() - place.width())));
    place.moveTop(std::clamp(place.top(), 28.0, std::max(28.0, height() - place.height())));
    p.drawText(place, Qt::AlignCenter, nom);
}

// The starting point for the first move; without it the part would jump by the distance from the
// last drag.
void VuePiece3D::mousePressEvent(QMouseEvent* e) { dernierePosition_ = e->position().toPoint(); }

void VuePiece3D::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const QPoint p = e->position().toPoint();
    const QPoint d = p - dernierePosition_;
    dernierePosition_ = p;
    // The part follows the pointer: 10 pixels to the right take 5 degrees off the azimuth, the eye
    // goes left and the near side of the part goes right. The arrow keys turn it the same way.
    Tourner(-d.x() * PasSouris, d.y() * PasSouris);
}

void VuePiece3D::wheelEvent(QWheelEvent* e)
{
    // A notch of the wheel is 120 units and multiplies the scale by 1.1; finer devices send
    // fractions, so 60 gives about 1.05.
    const double facteur = std::pow(1.1, e->angleDelta().y() / 120.0);
    // Starts from the scale in use, so the first turn fixes the automatic one, which then no
    // longer follows the window's size until DefinirEchelle gives it back.
    echelle_ = std::clamp(Echelle() * facteur, 0.05, 100.0);
    update();
    e->accept();
}

void VuePiece3D::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
        Tourner(PasClavier, 0);
        break;
    case Qt::Key_Right:
        Tourner(-PasClavier, 0);
        break;
    case Qt::Key_Up:
        Tourner(0, -PasClavier);
        break;
    case Qt::Key_Down:
        Tourner(0, PasClavier);
        break;
    default:
        // Other keys go to the base class, so that parent widgets can still receive them.
        QOpenGLWidget::keyPressEvent(e);
    }
}
