// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Vues.h"

#include "Forme.h"
#include "Parois.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools_History.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <Poly_Triangulation.hxx>
#include <ShapeUpgrade_ShapeDivideClosed.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace Dessins {

namespace {

// Receding edges: 45 degrees, shortened by one half.
const double Fuite = 0.5 * std::sqrt(0.5);

// A point given along `axe` at `t` and by its two other coordinates (u, v), in the
// order of the catalogue format (x: y,z   y: x,z   z: x,y).
gp_Pnt Point3(Axe axe, double t, double u, double v)
{
    switch (axe) {
    case Axe::X:
        return {t, u, v};
    case Axe::Y:
        return {u, t, v};
    default:
        return {u, v, t};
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
        return BRepPrimAPI_MakeBox(gp_Pnt(b[0], b[1], b[2]), gp_Pnt(b[0] + b[3], b[1] + b[4], b[2] + b[5])).Shape();
    }
    case Forme::Prisme: {
        BRepBuilderAPI_MakePolygon polygone;
        for (const auto& [u, v] : s.contour)
            polygone.Add(Point3(s.axe, s.debut, u, v));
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

bool EstVide(const TopoDS_Shape& forme) { return forme.IsNull() || !TopExp_Explorer(forme, TopAbs_SOLID).More(); }

TopoDS_Shape Resultat(BRepAlgoAPI_BooleanOperation&& op, const Solide& s)
{
    if (!op.IsDone() || op.HasErrors())
        throw ErreurCatalogue(s.origine + "\u202F: l’opération booléenne a échoué");
    return op.Shape();
}

// The solids added and cut in order; `histoires`, when given, receives what each
// operation made of the faces it was given (none for the first solid).
TopoDS_Shape Combiner(const std::vector<TopoDS_Shape>& outils, const Piece& piece,
                      std::vector<Handle(BRepTools_History)>* histoires)
{
    TopoDS_Shape forme;
    for (size_t i = 0; i < outils.size(); ++i) {
        const Solide& s = piece.solides[i];
        if (forme.IsNull()) {
            forme = outils[i];
            if (histoires)
                histoires->push_back(nullptr);
            continue;
        }
        auto operer = [&](BRepAlgoAPI_BooleanOperation&& op) {
            forme = Resultat(std::move(op), s);
            if (histoires)
                histoires->push_back(op.History());
        };
        if (s.ajoute)
            operer(BRepAlgoAPI_Fuse(forme, outils[i]));
        else
            operer(BRepAlgoAPI_Cut(forme, outils[i]));
        if (EstVide(forme))
            throw ErreurCatalogue(s.origine + "\u202F: après ce solide il ne reste rien de la pièce");
    }
    return forme;
}

// Every solid after the first must change the part. One that does leaves a face of
// its own in the part (a cut the new surface it opens, a solid added what of it shows),
// so a solid none of whose faces comes through every later operation changes nothing:
// it lies in material already there or already removed, or a later solid undoes it.
void SolidesSansEffet(const std::vector<TopoDS_Shape>& outils, const std::vector<Handle(BRepTools_History)>& histoires,
                      const Piece& piece, std::vector<std::string>& illisible)
{
    for (size_t i = 1; i < outils.size(); ++i) {
        std::vector<TopoDS_Shape> faces;
        for (TopExp_Explorer f(outils[i], TopAbs_FACE); f.More(); f.Next())
            faces.push_back(f.Current());
        for (size_t k = i; k < histoires.size() && !faces.empty(); ++k) {
            std::vector<TopoDS_Shape> suite;
            for (const TopoDS_Shape& f : faces) {
                if (histoires[k]->IsRemoved(f))
                    continue;
                const TopTools_ListOfShape& images = histoires[k]->Modified(f);
                if (images.IsEmpty())
                    suite.push_back(f);
                for (const TopoDS_Shape& image : images)
                    suite.push_back(image);
            }
            faces = std::move(suite);
        }
        if (faces.empty())
            illisible.push_back(piece.solides[i].origine + ": ce solide ne change pas la pièce");
    }
}

bool MemeSurface(const BRepAdaptor_Surface& a, const BRepAdaptor_Surface& b)
{
    constexpr double Tol = 1e-6;
    if (a.GetType() == GeomAbs_Plane && b.GetType() == GeomAbs_Plane) {
        const gp_Pln p = a.Plane(), q = b.Plane();
        return p.Axis().Direction().IsParallel(q.Axis().Direction(), Tol) && q.Distance(p.Location()) < Tol;
    }
    if (a.GetType() == GeomAbs_Cylinder && b.GetType() == GeomAbs_Cylinder) {
        const gp_Cylinder c = a.Cylinder(), d = b.Cylinder();
        return std::abs(c.Radius() - d.Radius()) < Tol && c.Axis().IsCoaxial(d.Axis(), Tol, Tol);
    }
    return false;
}

// An edge between two faces of one plane or one cylinder is no edge of the part: the
// faces were left split by the operations.
void AretesFantomes(const TopoDS_Shape& forme, std::vector<std::string>& illisible, const Piece& piece)
{
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndAncestors(forme, TopAbs_EDGE, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopTools_ListOfShape& liste = faces(i);
        if (liste.Extent() != 2 || liste.First().IsSame(liste.Last()))
            continue; // a seam, or an edge of one face
        if (!MemeSurface(BRepAdaptor_Surface(TopoDS::Face(liste.First())),
                         BRepAdaptor_Surface(TopoDS::Face(liste.Last()))))
            continue;
        const BRepAdaptor_Curve c(TopoDS::Edge(faces.FindKey(i)));
        const gp_Pnt m = c.Value((c.FirstParameter() + c.LastParameter()) / 2);
        char ou[96];
        std::snprintf(ou, sizeof ou, "(%.1f, %.1f, %.1f)", m.X(), m.Y(), m.Z());
        illisible.push_back(piece.origine + ": une arête entre deux faces d'une même surface en " + ou
                            + ", qui n'est pas une arête de la pièce");
        return;
    }
}

std::string EnMillimetres(const gp_Pnt& p)
{
    char ou[96];
    std::snprintf(ou, sizeof ou, "(%.1f, %.1f, %.1f)", p.X(), p.Y(), p.Z());
    return ou;
}

// Where the part's surface is pinched to nothing: an edge of more than two faces
// (two hollows, or two solid parts, that meet along it), or a vertex whose faces
// make two fans that touch there only (a hole's rim that grazes the edge of a
// pillar). The wall, or the gap, between them is of no thickness: its views draw a
// line where no wall stands, and its surface is not one a model can follow.
void ContactsSansParoi(const TopoDS_Shape& forme, std::vector<std::string>& illisible, const Piece& piece)
{
    TopTools_IndexedDataMapOfShapeListOfShape facesDesAretes, facesDesSommets, aretesDesSommets;
    TopExp::MapShapesAndUniqueAncestors(forme, TopAbs_EDGE, TopAbs_FACE, facesDesAretes);
    for (int i = 1; i <= facesDesAretes.Extent(); ++i)
        if (facesDesAretes(i).Extent() > 2) {
            const BRepAdaptor_Curve c(TopoDS::Edge(facesDesAretes.FindKey(i)));
            illisible.push_back(piece.origine + ": " + std::to_string(facesDesAretes(i).Extent())
                                + " faces sur une arête en "
                                + EnMillimetres(c.Value((c.FirstParameter() + c.LastParameter()) / 2))
                                + " : deux creux s'y touchent, une paroi de 0 mm");
            return;
        }
    TopExp::MapShapesAndUniqueAncestors(forme, TopAbs_VERTEX, TopAbs_FACE, facesDesSommets);
    TopExp::MapShapesAndUniqueAncestors(forme, TopAbs_VERTEX, TopAbs_EDGE, aretesDesSommets);
    for (int i = 1; i <= facesDesSommets.Extent(); ++i) {
        const TopoDS_Shape& sommet = facesDesSommets.FindKey(i);
        std::vector<TopoDS_Shape> faces(facesDesSommets(i).begin(), facesDesSommets(i).end());
        // The faces round the vertex, joined by the edges from it: one fan, or more.
        std::vector<size_t> groupe(faces.size());
        for (size_t k = 0; k < faces.size(); ++k)
            groupe[k] = k;
        auto racine = [&](size_t k) {
            while (groupe[k] != k)
                k = groupe[k] = groupe[groupe[k]];
            return k;
        };
        auto indice = [&](const TopoDS_Shape& face) {
            return size_t(
                std::find_if(faces.begin(), faces.end(), [&](const TopoDS_Shape& f) { return f.IsSame(face); })
                - faces.begin());
        };
        for (const TopoDS_Shape& arete : aretesDesSommets.FindFromKey(sommet)) {
            const TopTools_ListOfShape& voisines = facesDesAretes.FindFromKey(arete);
            const size_t premiere = indice(voisines.First());
            for (const TopoDS_Shape& face : voisines)
                if (const size_t k = indice(face); k < faces.size() && premiere < faces.size())
                    groupe[racine(k)] = racine(premiere);
        }
        size_t eventails = 0;
        for (size_t k = 0; k < faces.size(); ++k)
            eventails += racine(k) == k;
        if (eventails > 1) {
            illisible.push_back(piece.origine + ": deux parties de la surface qui se touchent en un seul point "
                                + EnMillimetres(BRep_Tool::Pnt(TopoDS::Vertex(sommet))) + " : une paroi de 0 mm");
            return;
        }
    }
}

// The part's solid: the solids added and cut in order, coplanar faces merged so that
// no false edge remains, smooth edges (cylinder seams) marked as such so that the
// hidden-line removal does not draw them. `illisible`, when given, receives what of
// the solid would not be read.
TopoDS_Shape ConstruireForme(const Piece& piece, std::vector<std::string>* illisible = nullptr)
{
    std::vector<TopoDS_Shape> outils;
    for (const Solide& s : piece.solides)
        outils.push_back(ConstruireSolide(s));
    std::vector<Handle(BRepTools_History)> histoires;
    TopoDS_Shape forme = Combiner(outils, piece, illisible ? &histoires : nullptr);
    if (illisible) {
        SolidesSansEffet(outils, histoires, piece, *illisible);
        if (const std::string raison = ParoisDesRonds(piece); !raison.empty())
            illisible->push_back(piece.origine + ": " + raison);
    }
    ShapeUpgrade_UnifySameDomain unification(forme, true, true, false);
    unification.Build();
    forme = unification.Shape();
    if (illisible) {
        AretesFantomes(forme, *illisible, piece);
        ContactsSansParoi(forme, *illisible, piece);
    }
    BRepLib::EncodeRegularity(forme, 1e-6);
    return forme;
}

struct Extraction {
    TopoDS_Shape vus, contoursVus, caches, contoursCaches;
};

// The solid as the views' hidden-line removal is given it: every closed face (a whole
// cylinder, one face round its seam) cut in four along its axis, at the quarters of
// its turn, which lie at the axes' extremes (its seam runs along one). Whole, a
// cylinder's circles are one edge each from the seam round, and the removal misjudges
// such an edge where it passes exactly through the corner of a line in front of it and
// touches that line there (a hole's rim that meets the outline of a boss before it at
// the ends of its horizontal diameter): it gives the whole circle hidden, the half
// above the boss included. Cut there, each quarter begins and ends at such a point and
// is judged on its own. The cuts are smooth edges, which the removal does not draw.
// Along the perspective's slanting direction no quarter is special, and the removal
// gives nothing at all of some solids cut so: it is given the solid uncut.
TopoDS_Shape EnQuartiers(const TopoDS_Shape& forme)
{
    ShapeUpgrade_ShapeDivideClosed decoupe(forme);
    decoupe.SetNbSplitPoints(3);
    if (!decoupe.Perform())
        return forme; // no closed face
    TopoDS_Shape coupee = decoupe.Result();
    BRepLib::EncodeRegularity(coupee, 1e-6);
    return coupee;
}

// The solid without the edges that lie inside one of its faces (an edge the
// operations leave where a cylinder touches a face along a line, the plane running on
// past it): the removal would draw them, though no edge of the part is there.
TopoDS_Shape SansAretesInternes(const TopoDS_Shape& forme)
{
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndUniqueAncestors(forme, TopAbs_EDGE, TopAbs_FACE, faces);
    Handle(BRepTools_ReShape) modification = new BRepTools_ReShape();
    bool modifiee = false;
    for (TopExp_Explorer f(forme, TopAbs_FACE); f.More(); f.Next())
        for (TopExp_Explorer a(f.Current(), TopAbs_EDGE); a.More(); a.Next()) {
            const TopAbs_Orientation o = a.Current().Orientation();
            if ((o == TopAbs_INTERNAL || o == TopAbs_EXTERNAL) && faces.FindFromKey(a.Current()).Extent() == 1) {
                modification->Remove(a.Current());
                modifiee = true;
            }
        }
    return modifiee ? modification->Apply(forme) : forme;
}

Extraction Eliminer(const TopoDS_Shape& forme, const gp_Ax2& repere)
{
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
    algo->Add(forme);
    algo->Projector(HLRAlgo_Projector(repere));
    algo->Update();
    algo->Hide();
    HLRBRep_HLRToShape extraction(algo);
    return {extraction.VCompound(), extraction.OutLineVCompound(), extraction.HCompound(),
            extraction.OutLineHCompound()};
}

bool SansAretes(const TopoDS_Shape& compose)
{
    return compose.IsNull() || !TopExp_Explorer(compose, TopAbs_EDGE).More();
}

// A view's removal, on the solid without its inner edges, cut in quarters; on the
// solid whole should that give no visible edge (which no solid has).
Extraction EliminerVue(const TopoDS_Shape& forme, const gp_Ax2& repere)
{
    Extraction e = Eliminer(EnQuartiers(SansAretesInternes(forme)), repere);
    if (SansAretes(e.vus) && SansAretes(e.contoursVus))
        e = Eliminer(forme, repere);
    return e;
}

// Every edge of a compound of the removal's result, in its plane.
template <class Action> void PourChaqueArete(const TopoDS_Shape& compose, Action action)
{
    if (compose.IsNull())
        return;
    for (TopExp_Explorer e(compose, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& arete = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(arete))
            continue;
        action(BRepAdaptor_Curve(arete));
    }
}

std::vector<Point> Echantillonner(const BRepAdaptor_Curve& c)
{
    const int n = c.GetType() == GeomAbs_Line ? 1 : 48;
    std::vector<Point> points;
    for (int i = 0; i <= n; ++i) {
        const gp_Pnt p = c.Value(c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * i / n);
        points.push_back({p.X(), p.Y()});
    }
    return points;
}

double DistanceALaLigne(const Point& p, const std::vector<Point>& ligne)
{
    double d = 1e300;
    for (size_t i = 1; i < ligne.size(); ++i) {
        const double vx = ligne[i].first - ligne[i - 1].first, vy = ligne[i].second - ligne[i - 1].second;
        const double l2 = vx * vx + vy * vy;
        const double t = l2 > 0 ? std::clamp(
                             ((p.first - ligne[i - 1].first) * vx + (p.second - ligne[i - 1].second) * vy) / l2, 0.0,
                             1.0)
                                : 0.0;
        d = std::min(d, std::hypot(p.first - ligne[i - 1].first - t * vx, p.second - ligne[i - 1].second - t * vy));
    }
    return d;
}

// Two samplings of one curve stray from each other's chords, and a sampled curve from
// the circle it follows, by some hundredths of a millimetre: closer than this, a
// curve lies on the other.
constexpr double ToleranceCourbes = 0.05;

// A sampled curve that follows a circle of the view (a hole's edge on a slope, seen
// along the hole) as an arc of that circle, so that it is one line with it: drawn
// once, the hidden one under the visible one left out. The removal gives such a curve
// approximated, up to about a tenth of a millimetre off.
bool SurUnCercle(const std::vector<Point>& courbe, const std::vector<Arc>& cercles, Arc& arc)
{
    constexpr double ToleranceCercle = 0.15;
    for (const Arc& c : cercles) {
        const bool dessus = std::all_of(courbe.begin(), courbe.end(), [&](const Point& p) {
            return std::abs(std::hypot(p.first - c.cx, p.second - c.cy) - c.r) < ToleranceCercle;
        });
        if (!dessus)
            continue;
        constexpr double Pi = 3.14159265358979323846;
        double tour = 0;
        for (size_t i = 1; i < courbe.size(); ++i) {
            double d = std::atan2(courbe[i].second - c.cy, courbe[i].first - c.cx)
                       - std::atan2(courbe[i - 1].second - c.cy, courbe[i - 1].first - c.cx);
            d = std::remainder(d, 2 * Pi);
            tour += d;
        }
        const Point& depart = tour > 0 ? courbe.front() : courbe.back();
        const double debut = std::atan2(depart.second - c.cy, depart.first - c.cx);
        arc = {c.cx, c.cy, c.r, debut, debut + std::min(std::abs(tour), 2 * Pi)};
        return true;
    }
    return false;
}

// Curves other than lines and circles come sampled. Two of them can fall on one
// another in a view (the near and the far half of two holes' intersection, seen from
// the side): the longest is kept and what lies on it left out, so that the curve is
// one line, dashed along its length, and not pieces whose dashes overlap.
void AjouterCourbes(std::vector<std::vector<Point>> courbes, std::vector<Segment>& segments, std::vector<Arc>& arcs,
                    const std::vector<Arc>& cercles)
{
    auto longueur = [](const std::vector<Point>& l) {
        double s = 0;
        for (size_t i = 1; i < l.size(); ++i)
            s += std::hypot(l[i].first - l[i - 1].first, l[i].second - l[i - 1].second);
        return s;
    };
    std::stable_sort(courbes.begin(), courbes.end(),
                     [&](const auto& a, const auto& b) { return longueur(a) > longueur(b); });
    std::vector<std::vector<Point>> tracees;
    for (const auto& courbe : courbes) {
        Arc arc;
        if (SurUnCercle(courbe, cercles, arc)) {
            arcs.push_back(arc);
            continue;
        }
        const bool dessous = std::any_of(tracees.begin(), tracees.end(), [&](const auto& t) {
            return std::all_of(courbe.begin(), courbe.end(),
                               [&](const Point& p) { return DistanceALaLigne(p, t) < ToleranceCourbes; });
        });
        if (dessous)
            continue;
        tracees.push_back(courbe);
        for (size_t i = 1; i < courbe.size(); ++i)
            segments.push_back({courbe[i - 1].first, courbe[i - 1].second, courbe[i].first, courbe[i].second});
    }
}

// Lines and circles of a compound as they are; other curves sampled into `courbes`.
void AjouterAretes(const TopoDS_Shape& compose, std::vector<Segment>& segments, std::vector<Arc>& arcs,
                   std::vector<std::vector<Point>>& courbes)
{
    PourChaqueArete(compose, [&](const BRepAdaptor_Curve& c) {
        if (c.GetType() == GeomAbs_Circle) {
            const gp_Circ cercle = c.Circle();
            const gp_Pnt centre = cercle.Location();
            const bool direct = cercle.Axis().Direction().Z() > 0;
            const gp_Pnt depart = c.Value(direct ? c.FirstParameter() : c.LastParameter());
            const double debut = std::atan2(depart.Y() - centre.Y(), depart.X() - centre.X());
            arcs.push_back(
                {centre.X(), centre.Y(), cercle.Radius(), debut, debut + (c.LastParameter() - c.FirstParameter())});
            return;
        }
        const std::vector<Point> points = Echantillonner(c);
        if (c.GetType() != GeomAbs_Line) {
            courbes.push_back(points);
            return;
        }
        segments.push_back({points[0].first, points[0].second, points[1].first, points[1].second});
    });
}

// A cylindrical surface of the part with its axis along X, Y or Z (the faces of one
// surface gathered): where its axis is, its radius, the directions from the axis it
// covers (offsets perpendicular to the axis) and how far it runs along the axis.
struct Cylindre {
    int axe = 0; // 0 X, 1 Y, 2 Z
    gp_Pnt pied; // the axis's point at coordinate 0 along it
    double rayon = 0;
    std::vector<gp_Vec> rayons; // from the axis to the surface, sampled
    double debut = 1e300, fin = -1e300;
    gp_Vec direction() const { return gp_Vec(axe == 0, axe == 1, axe == 2); }
    gp_Pnt centreA(double t) const { return pied.Translated(direction() * t); }
};

std::vector<Cylindre> Cylindres(const TopoDS_Shape& forme)
{
    std::map<std::tuple<int, long, long, long, long>, Cylindre> groupes; // in order, so runs agree
    for (TopExp_Explorer f(forme, TopAbs_FACE); f.More(); f.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(f.Current()));
        if (surface.GetType() != GeomAbs_Cylinder)
            continue;
        const gp_Cylinder cylindre = surface.Cylinder();
        const gp_Dir d = cylindre.Axis().Direction();
        int axe = -1;
        for (int k = 0; k < 3; ++k)
            if (std::abs(d.Coord(k + 1)) > 1 - 1e-9)
                axe = k;
        if (axe < 0)
            continue;
        gp_XYZ pied = cylindre.Axis().Location().XYZ();
        pied.SetCoord(axe + 1, 0);
        auto cle = [](double v) { return std::lround(v * 1e4); };
        Cylindre& c = groupes[{axe, cle(pied.X()), cle(pied.Y()), cle(pied.Z()), cle(cylindre.Radius())}];
        c.axe = axe;
        c.pied = gp_Pnt(pied);
        c.rayon = cylindre.Radius();
        constexpr int Echantillons = 32;
        for (int i = 0; i <= Echantillons; ++i)
            for (double v : {surface.FirstVParameter(), surface.LastVParameter()}) {
                const double u = surface.FirstUParameter()
                                 + (surface.LastUParameter() - surface.FirstUParameter()) * i / Echantillons;
                const gp_Pnt p = surface.Value(u, v);
                const double t = p.Coord(axe + 1);
                c.debut = std::min(c.debut, t);
                c.fin = std::max(c.fin, t);
                c.rayons.push_back(gp_Vec(c.centreA(t), p));
            }
    }
    std::vector<Cylindre> liste;
    for (auto& [cle, c] : groupes)
        liste.push_back(std::move(c));
    return liste;
}

// The reach of a cylinder's offsets along a direction: the least and the most.
std::pair<double, double> PorteeSelon(const Cylindre& c, const gp_Vec& sens)
{
    double a = 1e300, b = -1e300;
    for (const gp_Vec& r : c.rayons) {
        a = std::min(a, r.Dot(sens));
        b = std::max(b, r.Dot(sens));
    }
    return {a, b};
}

// The centre lines of a view: a cylinder seen end on has its two axes across it, one
// seen from the side the line of its axis, each running a little past the outline.
void AjouterAxes(const std::vector<Cylindre>& cylindres, const gp_Ax2& repere, Trace& brut)
{
    const gp_Vec x(repere.XDirection()), y(repere.YDirection()), visee(repere.Direction());
    auto image = [&](const gp_Pnt& p) { return Point{gp_Vec(p.XYZ()).Dot(x), gp_Vec(p.XYZ()).Dot(y)}; };
    for (const Cylindre& c : cylindres) {
        if (std::abs(c.direction().Dot(visee)) > 0.5) {
            const auto [x0, x1] = PorteeSelon(c, x);
            const auto [y0, y1] = PorteeSelon(c, y);
            const Point centre = image(c.pied);
            brut.axes.push_back(
                {centre.first + x0 - DepassementAxe, centre.second, centre.first + x1 + DepassementAxe, centre.second});
            brut.axes.push_back(
                {centre.first, centre.second + y0 - DepassementAxe, centre.first, centre.second + y1 + DepassementAxe});
        } else {
            const Point a = image(c.centreA(c.debut - DepassementAxe));
            const Point b = image(c.centreA(c.fin + DepassementAxe));
            brut.axes.push_back({a.first, a.second, b.first, b.second});
        }
    }
}

gp_Ax2 RepereVue(int direction)
{
    switch (direction) {
    case Face:
        return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, -1, 0), gp_Dir(1, 0, 0));
    case Dessus:
        return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
    default:
        return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0));
    }
}

// The view from the other side of `direction`'s, as seen from there (a right-handed
// frame, the observer on the far side): from behind, image right = -X, up = +Z; from
// below, right = +X, up = -Y; from the left, right = -Y, up = +Z.
gp_Ax2 RepereOppose(int direction)
{
    switch (direction) {
    case Face:
        return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0), gp_Dir(-1, 0, 0));
    case Dessus:
        return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, -1), gp_Dir(1, 0, 0));
    default:
        return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(-1, 0, 0), gp_Dir(0, -1, 0));
    }
}

Trace Vue(const TopoDS_Shape& forme, const std::vector<Cylindre>& cylindres, const gp_Ax2& repere)
{
    const Extraction e = EliminerVue(forme, repere);
    Trace brut;
    AjouterAxes(cylindres, repere, brut);
    std::vector<std::vector<Point>> courbesVues, courbesCachees;
    AjouterAretes(e.vus, brut.vus, brut.arcsVus, courbesVues);
    AjouterAretes(e.contoursVus, brut.vus, brut.arcsVus, courbesVues);
    AjouterAretes(e.caches, brut.caches, brut.arcsCaches, courbesCachees);
    AjouterAretes(e.contoursCaches, brut.caches, brut.arcsCaches, courbesCachees);
    std::vector<Arc> cercles = brut.arcsVus;
    cercles.insert(cercles.end(), brut.arcsCaches.begin(), brut.arcsCaches.end());
    AjouterCourbes(courbesVues, brut.vus, brut.arcsVus, cercles);
    AjouterCourbes(courbesCachees, brut.caches, brut.arcsCaches, cercles);
    return Normaliser(brut);
}

// The cavalier image of a point: x + f y, z + f y.
Point Cavaliere(const gp_XYZ& p) { return {p.X() + Fuite * p.Y(), p.Z() + Fuite * p.Y()}; }

// Whether the part has a plane face turned toward `versObservateur` bounded by the
// circle of centre `centre` and radius `rayon`: the end of a hole or a boss in view.
bool ExtremiteEnVue(const TopoDS_Shape& forme, const gp_Pnt& centre, double rayon, const gp_Dir& versObservateur)
{
    for (TopExp_Explorer f(forme, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        const BRepAdaptor_Surface surface(face);
        if (surface.GetType() != GeomAbs_Plane)
            continue;
        gp_Dir normale = surface.Plane().Axis().Direction();
        if (face.Orientation() == TopAbs_REVERSED)
            normale.Reverse();
        if (normale.Dot(versObservateur) <= 1e-9)
            continue;
        for (TopExp_Explorer a(face, TopAbs_EDGE); a.More(); a.Next()) {
            const BRepAdaptor_Curve courbe(TopoDS::Edge(a.Current()));
            if (courbe.GetType() == GeomAbs_Circle && courbe.Circle().Location().Distance(centre) < 1e-4
                && std::abs(courbe.Circle().Radius() - rayon) < 1e-4)
                return true;
        }
    }
    return false;
}

// The perspective's centre lines, where they help: across the holes and bosses seen
// end on in the front, in true shape. (On the top and the right face a circle is a
// flat ellipse, and a cross in it reads as a scratch.) For each axis along Y, the
// cylinder whose end lies nearest the pupil (the widest when two end there), its two
// axes across that end when the end is a face in view.
std::vector<std::vector<Point>> AxesEnPerspective(const TopoDS_Shape& forme, const std::vector<Cylindre>& cylindres,
                                                  const gp_Dir& versObservateur)
{
    std::map<std::tuple<int, long, long, long>, std::pair<double, const Cylindre*>> choix;
    auto bout = [&](const Cylindre& c) { return c.direction().Dot(gp_Vec(versObservateur)) > 0 ? c.fin : c.debut; };
    for (const Cylindre& c : cylindres) {
        if (c.axe != 1)
            continue;
        const double proche = gp_Vec(c.centreA(bout(c)).XYZ()).Dot(gp_Vec(versObservateur)) + 1e-6 * c.rayon;
        auto cle = [](double v) { return std::lround(v * 1e4); };
        auto& retenu = choix[{c.axe, cle(c.pied.X()), cle(c.pied.Y()), cle(c.pied.Z())}];
        if (!retenu.second || proche > retenu.first)
            retenu = {proche, &c};
    }
    std::vector<std::vector<Point>> axes;
    for (const auto& [cle, retenu] : choix) {
        const Cylindre& c = *retenu.second;
        const gp_Pnt centre = c.centreA(bout(c));
        if (!ExtremiteEnVue(forme, centre, c.rayon, versObservateur))
            continue;
        for (int m = 0; m < 3; ++m) {
            if (m == c.axe)
                continue;
            const gp_Vec sens(m == 0, m == 1, m == 2);
            const auto [a, b] = PorteeSelon(c, sens);
            axes.push_back({Cavaliere(centre.Translated(sens * (a - DepassementAxe)).XYZ()),
                            Cavaliere(centre.Translated(sens * (b + DepassementAxe)).XYZ())});
        }
    }
    return axes;
}

// The cavalier projection is a parallel projection along (-f, 1, -f): the edges seen
// in it are those an orthographic removal along that direction sees, and its image
// plane is an affine image of that removal's plane.
Perspective CalculerPerspective(const TopoDS_Shape& forme, const std::vector<Cylindre>& cylindres)
{
    const gp_Dir versObservateur(Fuite, -1, Fuite);
    const gp_Dir xImage(1, Fuite, 0);
    const gp_Ax2 repere(gp_Pnt(0, 0, 0), versObservateur, xImage);
    const Point imageX = Cavaliere(repere.XDirection().XYZ());
    const Point imageY = Cavaliere(repere.YDirection().XYZ());
    auto versCavaliere = [&](const Point& p) {
        return Point{p.first * imageX.first + p.second * imageY.first,
                     p.first * imageX.second + p.second * imageY.second};
    };

    Perspective perspective;
    const Extraction e = Eliminer(SansAretesInternes(forme), repere);
    auto ajouter = [&](const TopoDS_Shape& compose, std::vector<std::vector<Point>>& aretes) {
        PourChaqueArete(compose, [&](const BRepAdaptor_Curve& c) {
            std::vector<Point> points = Echantillonner(c);
            for (auto& p : points)
                p = versCavaliere(p);
            aretes.push_back(points);
        });
    };
    ajouter(e.vus, perspective.aretes);
    ajouter(e.contoursVus, perspective.aretes);
    ajouter(e.caches, perspective.aretesCachees);
    ajouter(e.contoursCaches, perspective.aretesCachees);
    perspective.axes = AxesEnPerspective(forme, cylindres, versObservateur);
    return perspective;
}

// The perspective's faces, as triangles of a mesh of the solid, in the drawing plane.
void TrianglesDeLaPerspective(const TopoDS_Shape& forme, Perspective& perspective)
{
    BRepMesh_IncrementalMesh maillage(forme, 0.05, false, 0.2, false);
    for (TopExp_Explorer f(forme, TopAbs_FACE); f.More(); f.Next()) {
        TopLoc_Location lieu;
        const Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(TopoDS::Face(f.Current()), lieu);
        if (t.IsNull())
            continue;
        for (int i = 1; i <= t->NbTriangles(); ++i) {
            int n[3];
            t->Triangle(i).Get(n[0], n[1], n[2]);
            std::array<Point, 3> triangle;
            for (int k = 0; k < 3; ++k)
                triangle[k] = Cavaliere(t->Node(n[k]).Transformed(lieu.Transformation()).XYZ());
            perspective.triangles.push_back(triangle);
        }
    }
}

template <class Calcul> auto AvecErreurs(const Piece& piece, Calcul calcul)
{
    try {
        return calcul();
    } catch (const Standard_Failure& e) {
        throw ErreurCatalogue(piece.origine + "\u202F: Open CASCADE a échoué sur cette pièce ("
                              + std::string(e.GetMessageString()) + ")");
    }
}

} // namespace

PieceCalculee EsquisserPiece(const Piece& piece, TopoDS_Shape& forme)
{
    return AvecErreurs(piece, [&] {
        PieceCalculee calcul;
        forme = ConstruireForme(piece, &calcul.illisible);
        const std::vector<Cylindre> cylindres = Cylindres(forme);
        for (int d = Face; d <= Droite; ++d)
            calcul.vues[d - 1] = Vue(forme, cylindres, RepereVue(d));
        calcul.perspective = CalculerPerspective(forme, cylindres);
        return calcul;
    });
}

void FinirPiece(const TopoDS_Shape& forme, const Piece& piece, const std::string& titreModele, PieceCalculee& calcul)
{
    AvecErreurs(piece, [&] {
        // Before the mesh, from the exact solid as the three views are.
        const std::vector<Cylindre> cylindres = Cylindres(forme);
        for (int d = Face; d <= Droite; ++d)
            calcul.opposees[d - 1] = Vue(forme, cylindres, RepereOppose(d));
        TrianglesDeLaPerspective(forme, calcul.perspective);
        if (!titreModele.empty())
            calcul.modele = ModeleObj(forme, piece, titreModele);
    });
}

PieceCalculee CalculerPiece(const Piece& piece, const std::string& titreModele)
{
    TopoDS_Shape forme;
    PieceCalculee calcul = EsquisserPiece(piece, forme);
    FinirPiece(forme, piece, titreModele, calcul);
    return calcul;
}

Trace CalculerVue(const Piece& piece, int direction)
{
    return AvecErreurs(piece, [&] {
        const TopoDS_Shape forme = ConstruireForme(piece);
        return Vue(forme, Cylindres(forme), RepereVue(direction));
    });
}

} // namespace Dessins

namespace Dessins {

TopoDS_Shape FormeDeLaPiece(const Piece& piece)
{
    return AvecErreurs(piece, [&] { return ConstruireForme(piece); });
}

} // namespace Dessins
