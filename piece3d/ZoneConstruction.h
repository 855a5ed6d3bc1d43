// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The building area of « Construire la pièce », drawn with OpenGL 2.1 / OpenGL ES 2.0
// shaders as the part in 3-D is: the base plate with its 5 mm grid (the part's
// footprint drawn stronger), the pupil's solid of blocks shaded with its edges black,
// and what is being built over it. It only asks for changes (the signal Construire):
// the solid it draws is given back by its owner.
//
// With the mouse: a press on a face (or on the plate) starts a rectangle on that
// face's 5 mm grid, the drag sizes it, the release ends it; the box then follows the
// mouse out of the face (or into it, when digging) by 5 mm steps, or the wheel moves
// it; a click lays it down, Escape or a right click drops it. The wheel zooms and a
// right drag turns the camera when nothing is being built. From the keyboard: the
// arrows move a cursor on the grid of the face under it, seen from where the camera
// looks, Space starts and ends a rectangle, + and - pull it out and push it in, Enter
// (or Space) lays it down, Escape drops it.
//
// Millimetres: the area's corner at the origin, x to the right, y away, z up, as the
// catalogue's axes; block (x, y, z) spans [5x, 5x + 5] and so on.
#pragma once

#include "Voxels.h"
#include "VuePiece3D.h"

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QVariantAnimation>

#include <memory>
#include <optional>
#include <vector>

class ZoneConstruction : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    enum class Outil { Ajouter, Creuser };

    // A face of a block: the full block `bloc` and its side facing `sens` (+1 or -1)
    // along axis `axe` (0 x, 1 y, 2 z). The plate is the top face of the blocks at z = -1.
    struct Face {
        Dessins::Bloc bloc;
        int axe = 2, sens = 1;
        bool operator==(const Face& o) const { return bloc == o.bloc && axe == o.axe && sens == o.sens; }
    };

    explicit ZoneConstruction(QWidget* parent = nullptr);
    ~ZoneConstruction() override;

    // The pupil's solid to draw (its area sets the plate's size).
    void DefinirSolide(const Dessins::SolideBlocs& solide);
    const Dessins::SolideBlocs& Solide() const { return solide_; }
    // The part in transparency over the solid; null hides it.
    void DefinirSolution(const Dessins::SolideBlocs* solution);
    bool SolutionMontree() const { return solution_.has_value(); }
    // Another solid beside the pupil's, on a plate of its own to the right; null hides it.
    void DefinirVoisin(const Dessins::SolideBlocs* voisin);
    bool VoisinMontre() const { return voisin_.has_value(); }
    // Whether presses, drags and keys build (the camera always turns); off drops what
    // was being built.
    void DefinirConstructionActive(bool active);
    bool ConstructionActive() const { return active_; }

    void ChoisirOutil(Outil outil);
    Outil OutilCourant() const { return outil_; }

    // The camera, as in the part in 3-D: `Aller` moves it in about half a second (at
    // once with 0); the scale in pixels per millimetre, 0 fits the area in the widget.
    void Aller(const Camera& cible, int dureeMs = 400);
    bool EnMouvement() const { return animation_.state() == QAbstractAnimation::Running; }
    const Camera& PositionCamera() const { return camera_; }
    void DefinirEchelle(double pixelsParMm);
    double Echelle() const;

    // The widget's pixel where a point (in mm) is drawn, and the face drawn under a
    // pixel (the nearest full block's, else the plate's), as the mouse finds them.
    QPointF EnEcran(const QVector3D& mm) const;
    std::optional<Face> FaceSous(const QPointF& pixel) const;

    // What is being built: nothing, a rectangle being drawn, a box being pulled.
    enum class Etape { Rien, Rectangle, Tirage };
    // The hint line under the building area for the tool in hand and the step.
    static QString TexteAide(Outil outil, Etape etape);
    Etape EtapeCourante() const { return etape_; }
    // The box the pupil would lay down now (a rectangle being drawn: one block deep),
    // in blocks; its depth counted out of the face, negative into it.
    std::optional<Dessins::BoiteBlocs> BoiteEnCours() const;
    int Profondeur() const { return profondeur_; }
    // The keyboard's cursor: the face under it.
    Face Curseur() const { return curseur_; }

    // The frames drawn so far.
    int ImagesDessinees() const { return images_; }

signals:
    // The pupil lays down a box: to add (Ajouter) or to dig (Creuser).
    void Construire(ZoneConstruction::Outil outil, const Dessins::BoiteBlocs& boite);
    void EtapeChangee(); // a rectangle begun, ended, laid down or dropped
    void CameraDeplacee();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // A cell of the rectangle's plane: its two coordinates in the face's other axes.
    struct Case {
        int u = 0, v = 0;
        bool operator==(const Case& o) const { return u == o.u && v == o.v; }
    };
    int AxeU(int axe) const { return axe == 0 ? 1 : 0; }
    int AxeV(int axe) const { return axe == 2 ? 1 : 2; }
    int Taille(int axe) const;
    Case CaseDe(const Face& f) const;
    QVector3D Centre() const;
    double Rayon() const;
    QMatrix4x4 Matrice() const;
    // The line of sight through a pixel, in mm: from the near plane, unit direction.
    void Visee(const QPointF& pixel, QVector3D& origine, QVector3D& direction) const;
    std::optional<Case> CaseDuPlan(const Face& plan, const QPointF& pixel) const;
    Face FaceAuDessusDe(int axe, int sens, Case c) const;
    void ChoisirAxeDuCurseur();
    void Commencer(const Face& f);
    void FinirRectangle();
    void Poser();
    void Abandonner();
    void TirerVers(const QPointF& pixel);
    void ChangerProfondeur(int pas);
    void DeplacerCurseur(int dx, int dy);
    void Tourner(double dAzimut, double dElevation);

    struct Maillage {
        std::vector<float> faces;  // position, normal: 6 floats a vertex
        std::vector<float> aretes; // position: 3 floats a vertex
    };
    void AjouterSolide(Maillage& m, const Dessins::SolideBlocs& s, float decalageX) const;
    void AjouterPlateau(Maillage& m, float decalageX) const;
    void AjouterBoite(Maillage& m, const Dessins::BoiteBlocs& b, float gonfle) const;
    void Dessiner(const std::vector<float>& faces, const QVector4D& couleur, bool aretes, const QVector4D& trait,
                  const std::vector<float>& lignes, float largeur);

    Dessins::SolideBlocs solide_;
    std::optional<Dessins::SolideBlocs> solution_, voisin_;
    bool active_ = true;
    Outil outil_ = Outil::Ajouter;

    Etape etape_ = Etape::Rien;
    Face plan_;            // the face the rectangle lies on
    Case debut_, fin_;     // its corners
    int profondeur_ = 1;   // out of the face (> 0) or into it (< 0), in blocks
    QPoint pixelTirage_;   // where the pull started
    bool clavier_ = false; // the rectangle is the keyboard's
    Face curseur_;

    Camera camera_ = VuePiece3D::CameraDe(VuePiece3D::Perspective);
    Camera depart_, cible_;
    double echelle_ = 0;
    QVariantAnimation animation_;
    QPoint dernierePosition_;
    bool tourne_ = false;
    int molette_ = 0; // eighths of a degree of wheel not yet a whole notch
    int images_ = 0;

    bool pret_ = false;
    std::unique_ptr<QOpenGLShaderProgram> programme_;
    QOpenGLBuffer tampon_{QOpenGLBuffer::VertexBuffer};
};
