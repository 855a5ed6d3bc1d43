// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The part drawn in 3-D with OpenGL 2.1 / OpenGL ES 2.0 shaders: faces shaded light
// grey, sharp edges black as strips aligned on the screen (wide lines are not
// portable), the direction asked as a red arrow with its name. With "Transparence"
// the faces are see-through and the edges behind the solid thin and dashed, dashes
// laid along each edge on the screen, as on the sheets.
//
// The camera turns about the part's centre: `azimut` about Z from the front,
// `elevation` up from the horizontal (degrees); `orthographie` from 0 (a perspective)
// to 1 (a parallel projection, as the views are); `echelle` in pixels per millimetre.
#pragma once

#include "ModelePiece.h"

#include <QElapsedTimer>
#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QVariantAnimation>

#include <memory>

// A camera position: where it looks from and how it projects.
struct Camera {
    double azimut = 0, elevation = 0, orthographie = 1;
};

class VuePiece3D : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    // The camera positions of the buttons: the three views (1 front, 2 top, 3 right,
    // parallel) and the cavalier perspective's direction (0, in perspective); and of
    // the views from behind (4), below (5) and the left (6).
    static Camera CameraDe(int direction);
    static constexpr int Perspective = 0;

    explicit VuePiece3D(QWidget* parent = nullptr);
    ~VuePiece3D() override;

    // `directionDemandee` 1..3 has the red arrow; 0 none (no view is asked).
    void DefinirModele(const ModelePiece& modele, int directionDemandee);
    void DefinirTransparence(bool active);
    bool Transparence() const { return transparence_; }

    // Moves the camera to `cible` in about half a second (at once with `duree` 0).
    void Aller(const Camera& cible, int dureeMs = 500);
    bool EnMouvement() const { return animation_.state() == QAbstractAnimation::Running; }
    const Camera& PositionCamera() const { return camera_; }

    // Pixels per millimetre; 0 fits the part in the window (the default).
    void DefinirEchelle(double pixelsParMm);
    double Echelle() const;

    // The direction the camera looks from (toward the pupil), unit length.
    static QVector3D VersObservateur(const Camera& c);

    // The frames drawn so far (the tests see that the turn is drawn).
    int ImagesDessinees() const { return images_; }

signals:
    void CameraDeplacee();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Tourner(double dAzimut, double dElevation);
    void ChargerFaces();
    QMatrix4x4 Matrice() const;
    void DessinerFaces(bool couleur, float alpha);
    void DessinerAretes(bool cachees, float largeur);
    void DessinerFleche(QPainter& p, const QMatrix4x4& mvp);
    void TrouverAretesLisses();
    std::vector<std::array<int, 2>> Silhouettes() const;
    QVector3D Oeil() const;

    ModelePiece modele_;
    // The mesh's edges inside a curved surface, with the normals of their two
    // triangles: where one faces the camera and the other not, the outline of the
    // surface (a cylinder's sides) runs along them.
    struct AreteLisse {
        int a, b;
        QVector3D n1, n2;
    };
    std::vector<AreteLisse> lisses_;
    int directionDemandee_ = 1;
    bool transparence_ = false;
    Camera camera_ = CameraDe(1);
    Camera depart_, cible_;
    double echelle_ = 0;
    QVariantAnimation animation_;
    QPoint dernierePosition_;
    int images_ = 0;

    bool pret_ = false, facesAJour_ = false;
    std::unique_ptr<QOpenGLShaderProgram> programmeFaces_, programmeAretes_;
    QOpenGLBuffer faces_{QOpenGLBuffer::VertexBuffer}, aretes_{QOpenGLBuffer::VertexBuffer};
    int sommetsFaces_ = 0;
};
