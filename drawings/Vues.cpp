/*
 * Builds the solid of a part with Open CASCADE and extracts its drawings from it. Solids are fused
 * and cut in catalogue order, then hidden-line removal sorts the edges into visible and hidden
 * ones for a given viewing frame. Orthographic views keep circles as arcs and end in Normaliser;
 * the perspective keeps sampled polylines and adds the projected triangles of a mesh. Failures of
 * the kernel come out as ErreurCatalogue carrying the origin of the part or solid.
 */
#include "Vues.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <Poly_Triangulation.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <cmath>

namespace Dessins {

namespace {

// Receding edges: 45 degrees, shortened by one half.
const double Fuite = 0.5 * std::sqrt(0.5);

// A point given along `axe` at `t` and by its two other coordinates (u, v), in the
// order of the catalogue format (x: y,z   y: x,z   z: x,y).
gp_Pnt Point3(Axe axe, double t, double u, double v)
{
    switch (axe) {
    case Axe::X: return {t, u, v};
    case Axe::Y: return {u, t, v};
    default: return {u, v, t};
    }
}

gp_Dir DirectionAxe(Axe axe)
{
    return axe == Axe::X ? gp_Dir(1, 0, 0) : axe == Axe::Y ? gp_Dir(0, 1, 0) : gp_Dir(0, 0, 1);
}

TopoDS_Shape ConstruireSolide(const Solide& s)
{
    switch (s.forme) {
    case Forme::Boite: {
        const auto& b = s.boite;
        // The first three numbers are a corner, the last three the sizes along x, y and z.
        return BRepPrimAPI_MakeBox(gp_Pnt(b[0], b[1], b[2]), gp_Pnt(b[0] + b[3], b[1] + b[4], b[2] + b[5])).Shape();
    }
    case Forme::Prisme: {
        BRepBuilderAPI_MakePolygon polygone;
        for (const auto& [u, v] : s.contour)
            polygone.Add(Point3(s.axe, s.debut, u, v));
        // Close adds the edge back to the first point, so the contour need not repeat it.
        polygone.Close();
        const TopoDS_Face base = BRepBuilderAPI_MakeFace(polygone.Wire(), true).Face();
        return BRepPrimAPI_MakePrism(base, gp_Vec(DirectionAxe(s.axe)) * (s.fin - s.debut)).Shape();
    }
    case Forme::Cylindre: {
        const gp_Ax2 axe(Point3(s.axe, s.debut, s.centre.first, s.centre.second), DirectionAxe(s.axe));
        return BRepPrimAPI_MakeCylinder(axe, s.rayon, s.fin - s.debut).Shape();
    }
    }
    return {};
}

bool EstVide(const TopoDS_Shape& forme)
{
    // A cut that removes everything can still return a shape that is not null but holds no solid,
    // so solids are looked for.
    return forme.IsNull() || !TopExp_Explorer(forme, TopAbs_SOLID).More();
}

TopoDS_Shape Resultat(BRepAlgoAPI_BooleanOperation&& op, const Solide& s)
{
    if (!op.IsDone() || op.HasErrors())
        throw ErreurCatalogue(s.origine + ": l'opération booléenne a échoué");
    return op.Shape();
}

// The part's solid: the solids added and cut in order, coplanar faces merged so that
// no false edge remains, smooth edges (cylinder seams) marked as such so that the
// hidden-line removal does not draw them.
TopoDS_Shape ConstruireForme(const Piece& piece)
{
    TopoDS_Shape forme;
    for (const Solide& s : piece.solides) {
        const TopoDS_Shape outil = ConstruireSolide(s);
        // The first solid is taken as the starting shape without reading ajoute. After that the
        // order counts: material added after a cut can fill it again.
        if (forme.IsNull()) {
            forme = outil;
            continue;
        }
        forme = s.ajoute ? Resultat(BRepAlgoAPI_Fuse(forme, outil), s) : Resultat(BRepAlgoAPI_Cut(forme, outil), s);
        // Testing after each operation lets the message name the very solid that left nothing.
        if (EstVide(forme))
            throw ErreurCatalogue(s.origine + ": après ce solide il ne reste rien de la pièce");
    }
    ShapeUpgrade_UnifySameDomain unification(forme, true, true, false);
    unification.Build();
    forme = unification.Shape();
    // Must follow the unification, which replaces edges: the marks have to be on the edges of the
    // final shape.
    BRepLib::EncodeRegularity(forme, 1e-6);
    return forme;
}

struct Extraction {
    TopoDS_Shape vus, contoursVus, caches, contoursCaches;
};

Extraction Eliminer(const TopoDS_Shape& forme, const gp_Ax2& repere)
{
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
    algo->Add(forme);
    algo->Projector(HLRAlgo_Projector(repere));
    // Update computes the projected edges from the shape and the projector set above, and Hide
    // then works out which parts are covered, so this order is required.
    algo->Update();
    algo->Hide();
    HLRBRep_HLRToShape extraction(algo);
    // Sharp edges and outlines come separately. The two sides of a cylinder seen from the side are
    // outlines and appear only in the outline compounds.
    return {extraction.VCompound(), extraction.OutLineVCompound(), extraction.HCompound(),
            extraction.OutLineHCompound()};
}

// Every edge of a compound of the removal's result, in its plane.
template <class Action>
void PourChaqueArete(const TopoDS_Shape& compose, Action action)
{
    // A category without edges comes as a null shape.
    if (compose.IsNull()) return;
    for (TopExp_Explorer e(compose, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& arete = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(arete)) continue;
        action(BRepAdaptor_Curve(arete));
    }
}

std::vector<Point2> Echantillonner(const BRepAdaptor_Curve& c)
{
    // A line needs only its ends; any other curve is cut into 48 steps of equal parameter, giving
    // 49 points.
    const int n = c.GetType() == GeomAbs_Line ? 1 : 48;
    std::vector<Point2> points;
    for (int i = 0; i <= n; ++i) {
        const gp_Pnt p = c.Value(c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * i / n);
        points.push_back({p.X(), p.Y()});
    }
    return points;
}

void AjouterAretes(const TopoDS_Shape& compose, std::vector<Segment>& segments, std::vector<Arc>& arcs)
{
    PourChaqueArete(compose, [&](const BRepAdaptor_Curve& c) {
        if (c.GetType() == GeomAbs_Circle) {
            const gp_Circ cercle = c.Circle();
            const gp_Pnt centre = cercle.Location();
            // An Arc runs counter-clockwise. When the circle's axis points away from the viewer
            // its parameter runs clockwise in the image, so the arc has to start from the last
            // parameter. The sweep is the parameter range in both cases, since a circle's
            // parameter is its angle.
            const bool direct = cercle.Axis().Direction().Z() > 0;
            const gp_Pnt depart = c.Value(direct ? c.FirstParameter() : c.LastParameter());
            const double debut = std::atan2(depart.Y() - centre.Y(), depart.X() - centre.X());
            arcs.push_back({centre.X(), centre.Y(), cercle.Radius(), debut,
                            debut + (c.LastParameter() - c.FirstParameter())});
            return;
        }
        // Curves other than circles, such as the ellipse of a tilted circle, enter the trace as
        // short segments.
        const std::vector<Point2> points = Echantillonner(c);
        for (size_t i = 1; i < points.size(); ++i)
            segments.push_back({points[i - 1].first, points[i - 1].second, points[i].first, points[i].second});
    });
}

// The first direction points towards the viewer and the second to the image's right; up is their
// cross product. Face is seen from -y with z up, Dessus from +z with y up, and the remaining case
// from +x with y to the right and z up.
gp_Ax2 RepereVue(int direction)
{
    switch (direction) {
    case Face: return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, -1, 0), gp_Dir(1, 0, 0));
    case Dessus: return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
    default: return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0));
    }
}

Trace Vue(const TopoDS_Shape& forme, int direction)
{
    const Extraction e = Eliminer(forme, RepereVue(direction));
    Trace brut;
    AjouterAretes(e.vus, brut.vus, brut.arcsVus);
    // Outlines join the sharp edges in the same lists; Normaliser merges any overlap and drops
    // hidden pieces lying under visible ones.
    AjouterAretes(e.contoursVus, brut.vus, brut.arcsVus);
    AjouterAretes(e.caches, brut.caches, brut.arcsCaches);
    AjouterAretes(e.contoursCaches, brut.caches, brut.arcsCaches);
    return Normaliser(brut);
}

// The cavalier image of a point: x + f y, z + f y.
Point2 Cavaliere(const gp_XYZ& p)
{
    // A point 10 deep, (0, 10, 0), lands at about (3.54, 3.54).
    return {p.X() + Fuite * p.Y(), p.Z() + Fuite * p.Y()};
}

// The cavalier projection is a parallel projection along (-f, 1, -f): the edges seen
// in it are those an orthographic removal along that direction sees, and its image
// plane is an affine image of that removal's plane.
Perspective CalculerPerspective(const TopoDS_Shape& forme)
{
    const gp_Dir versObservateur(Fuite, -1, Fuite);
    // Perpendicular to the viewing direction, as Fuite * 1 - 1 * Fuite = 0, so the frame keeps it
    // unchanged as its x axis.
    const gp_Dir xImage(1, Fuite, 0);
    const gp_Ax2 repere(gp_Pnt(0, 0, 0), versObservateur, xImage);
    // Cavaliere is linear and sends the viewing direction to (0, 0), so depth adds nothing: the
    // images of the frame's two axes are enough to convert any point of the removal's plane.
    const Point2 imageX = Cavaliere(repere.XDirection().XYZ());
    const Point2 imageY = Cavaliere(repere.YDirection().XYZ());
    auto versCavaliere = [&](const Point2& p) {
        return Point2{p.first * imageX.first + p.second * imageY.first,
                      p.first * imageX.second + p.second * imageY.second};
    };

    Perspective perspective;
    const Extraction e = Eliminer(forme, repere);
    auto ajouter = [&](const TopoDS_Shape& compose, std::vector<std::vector<Point2>>& aretes) {
        PourChaqueArete(compose, [&](const BRepAdaptor_Curve& c) {
            // Sampling comes before the conversion because the affine map does not keep circles
            // circular.
            std::vector<Point2> points = Echantillonner(c);
            for (auto& p : points) p = versCavaliere(p);
            aretes.push_back(points);
        });
    };
    ajouter(e.vus, perspective.aretes);
    ajouter(e.contoursVus, perspective.aretes);
    ajouter(e.caches, perspective.aretesCachees);
    ajouter(e.contoursCaches, perspective.aretesCachees);

    // The mesh is stored on the faces of forme, where the loop below reads it back. The deflection
    // of 0.05 is absolute and the angular limit is 0.2 rad.
    BRepMesh_IncrementalMesh maillage(forme, 0.05, false, 0.2, false);
    for (TopExp_Explorer f(forme, TopAbs_FACE); f.More(); f.Next()) {
        TopLoc_Location lieu;
        const Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(TopoDS::Face(f.Current()), lieu);
        if (t.IsNull()) continue;
        // Open CASCADE numbers triangles and nodes from 1.
        for (int i = 1; i <= t->NbTriangles(); ++i) {
            int n[3];
            t->Triangle(i).Get(n[0], n[1], n[2]);
            std::array<Point2, 3> triangle;
            for (int k = 0; k < 3; ++k)
                triangle[k] = Cavaliere(t->Node(n[k]).Transformed(lieu.Transformation()).XYZ());
            perspective.triangles.push_back(triangle);
        }
    }
    return perspective;
}

template <class Calcul>
auto AvecErreurs(const Piece& piece, Calcul calcul)
{
    // Kernel exceptions are turned into ErreurCatalogue here, so that callers learn which part
    // failed.
    try {
        return calcul();
    } catch (const Standard_Failure& e) {
        throw ErreurCatalogue(piece.origine + ": Open CASCADE a échoué sur cette pièce ("
                              + std::string(e.GetMessageString()) + ")");
    }
}

} // namespace

PieceCalculee CalculerPiece(const Piece& piece)
{
    return AvecErreurs(piece, [&] {
        // Built once and shared by the views and the perspective, since the boolean operations
        // need not be repeated.
        const TopoDS_Shape forme = ConstruireForme(piece);
        PieceCalculee calcul;
        // Relies on the directions from Face to Droite being consecutive; a view is stored at its
        // direction minus one, as Preuve.cpp reads it.
        for (int d = Face; d <= Droite; ++d)
            calcul.vues[d - 1] = Vue(forme, d);
        calcul.perspective = CalculerPerspective(forme);
        return calcul;
    });
}

// Rebuilds the solid for a single view and skips the perspective, which is all that a decoy needs.
Trace CalculerVue(const Piece& piece, int direction)
{
    return AvecErreurs(piece, [&] { return Vue(ConstruireForme(piece), direction); });
}

} // namespace Dessins
