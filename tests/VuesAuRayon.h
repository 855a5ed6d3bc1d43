// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A check of a view's line types made apart from the hidden-line removal: every line
// drawn is sampled, each sample is matched to the points of the solid that the view
// puts there (on its sharp edges, or on the outline of a cylinder seen from the side,
// running the same way), and from each of those a ray goes to the viewer. A visible
// line must have a point whose ray leaves the solid without passing through it; a
// hidden one must have none; and every edge must have its line, as seen. Rays that
// only touch a face, or meet an edge, are taken as telling nothing.
#pragma once

#include "Catalogue.h"
#include "Forme.h"
#include "Trace.h"
#include "Vues.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace AuRayon {

using namespace Dessins;

// The viewer's side and the image axes of the three views (right = x, up = y).
struct Repere {
    gp_Dir versObservateur, x, y;
};
inline Repere RepereDeLaVue(int direction)
{
    switch (direction) {
    case Face:
        return {gp_Dir(0, -1, 0), gp_Dir(1, 0, 0), gp_Dir(0, 0, 1)};
    case Dessus:
        return {gp_Dir(0, 0, 1), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0)};
    default:
        return {gp_Dir(1, 0, 0), gp_Dir(0, 1, 0), gp_Dir(0, 0, 1)};
    }
}

enum class Vu { Oui, Non, Douteux };

// A chord of a curve of the solid that the view can show, its ends in space.
struct Corde {
    gp_Pnt a, b;
    Point ia, ib; // in the view
};

class Verificateur {
public:
    Verificateur(const TopoDS_Shape& forme, int direction) : forme_(forme), r_(RepereDeLaVue(direction))
    {
        rayons_.Load(forme, 1e-7);
        Bnd_Box boite;
        BRepBndLib::AddOptimal(forme, boite, false, false);
        double x0, y0, z0, x1, y1, z1;
        boite.Get(x0, y0, z0, x1, y1, z1);
        x0_ = y0_ = 1e300;
        for (double x : {x0, x1})
            for (double y : {y0, y1})
                for (double z : {z0, z1}) {
                    const gp_Vec p(x, y, z);
                    x0_ = std::min(x0_, p.Dot(gp_Vec(r_.x))), y0_ = std::min(y0_, p.Dot(gp_Vec(r_.y)));
                }
        Aretes();
        Contours();
    }

    // Whether the ray from `q` to the viewer passes through the solid: whether it
    // crosses the solid's surface further on (going into the material, or out of the
    // material it set off into). A ray that touches a face without crossing it, or
    // meets the surface on an edge, is taken as telling nothing.
    Vu Visibilite(const gp_Pnt& q)
    {
        rayons_.Perform(gp_Lin(q, r_.versObservateur), -1e-3, 1e4);
        bool douteux = false;
        for (int i = 1; i <= rayons_.NbPnt(); ++i) {
            if (rayons_.WParameter(i) <= 1e-4)
                continue; // where the ray sets off
            if (rayons_.State(i) == TopAbs_IN && rayons_.Transition(i) != IntCurveSurface_Tangent)
                return Vu::Non;
            douteux = true;
        }
        return douteux ? Vu::Douteux : Vu::Oui;
    }

    // The faults of a drawn view: a line of the wrong type, one on no edge, or an
    // edge that no line of its type (a visible one) or of any type (a hidden one) draws.
    std::vector<std::string> Fautes(const Trace& t)
    {
        std::vector<std::string> fautes;
        const std::vector<Polyligne> vues = Chainer(t.vus, t.arcsVus, 0.1);
        const std::vector<Polyligne> cachees = Chainer(t.caches, t.arcsCaches, 0.1);
        Lignes(vues, true, fautes, vues);
        Lignes(cachees, false, fautes, vues);
        Oubliees(vues, cachees, fautes);
        return fautes;
    }

private:
    Point Image(const gp_Pnt& p) const
    {
        const gp_Vec v(p.XYZ());
        return {v.Dot(gp_Vec(r_.x)) - x0_, v.Dot(gp_Vec(r_.y)) - y0_};
    }

    void Ajouter(const std::vector<gp_Pnt>& points)
    {
        for (size_t i = 1; i < points.size(); ++i)
            cordes_.push_back({points[i - 1], points[i], Image(points[i - 1]), Image(points[i])});
        if (points.size() >= 2)
            courbes_.push_back(points);
    }

    // The sharp edges: not a seam, not between two faces that meet smoothly.
    void Aretes()
    {
        TopTools_IndexedDataMapOfShapeListOfShape faces;
        TopExp::MapShapesAndUniqueAncestors(forme_, TopAbs_EDGE, TopAbs_FACE, faces);
        for (int i = 1; i <= faces.Extent(); ++i) {
            const TopoDS_Edge& e = TopoDS::Edge(faces.FindKey(i));
            if (BRep_Tool::Degenerated(e) || faces(i).Extent() != 2)
                continue;
            if (BRep_Tool::Continuity(e, TopoDS::Face(faces(i).First()), TopoDS::Face(faces(i).Last())) >= GeomAbs_G1)
                continue;
            const BRepAdaptor_Curve c(e);
            const int n = c.GetType() == GeomAbs_Line ? 1 : 400;
            std::vector<gp_Pnt> points;
            for (int k = 0; k <= n; ++k)
                points.push_back(c.Value(c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * k / n));
            Ajouter(points);
        }
    }

    // The outlines of the cylinders seen from the side: their two lines of contact
    // with the rays, where they run on the face.
    void Contours()
    {
        for (TopExp_Explorer f(forme_, TopAbs_FACE); f.More(); f.Next()) {
            const TopoDS_Face& face = TopoDS::Face(f.Current());
            const BRepAdaptor_Surface s(face);
            if (s.GetType() != GeomAbs_Cylinder)
                continue;
            const gp_Cylinder cyl = s.Cylinder();
            const gp_Vec axe(cyl.Axis().Direction());
            if (std::abs(axe.Dot(gp_Vec(r_.versObservateur))) > 1e-9)
                continue;
            BRepTopAdaptor_FClass2d dedans(face, 1e-7);
            for (const double cote : {-1.0, 1.0}) {
                const gp_Vec travers = axe.Crossed(gp_Vec(r_.versObservateur)).Normalized() * (cote * cyl.Radius());
                double u, v;
                ElSLib::Parameters(cyl, cyl.Location().Translated(travers), u, v);
                constexpr double Tour = 2 * 3.14159265358979323846;
                while (u < s.FirstUParameter() - 1e-9)
                    u += Tour;
                while (u > s.LastUParameter() + 1e-9)
                    u -= Tour;
                constexpr int N = 400;
                std::vector<gp_Pnt> points;
                for (int k = 0; k <= N; ++k) {
                    const double vk = s.FirstVParameter() + (s.LastVParameter() - s.FirstVParameter()) * k / N;
                    if (dedans.Perform(gp_Pnt2d(u, vk)) == TopAbs_OUT) {
                        Ajouter(points);
                        points.clear();
                        continue;
                    }
                    points.push_back(s.Value(u, vk));
                }
                Ajouter(points);
            }
        }
    }

    // Every sample of the lines of one type, away from their ends. A line is wrong
    // where two samples in a row are (a line that touches another of the other
    // type, a circle its tangent, has one such sample, at the point of contact).
    void Lignes(const std::vector<Polyligne>& lignes, bool vues, std::vector<std::string>& fautes,
                const std::vector<Polyligne>& toutesVues)
    {
        constexpr double Pas = 0.5, Bouts = 0.6, Pres = 0.015;
        for (const Polyligne& l : lignes) {
            const double longueur = Longueur(l);
            double cumul = 0;
            std::string avant;
            bool faute = false;
            for (size_t i = 1; i < l.size() && !faute; ++i) {
                const double dx = l[i].first - l[i - 1].first, dy = l[i].second - l[i - 1].second;
                const double d = std::hypot(dx, dy);
                for (double s = std::ceil(cumul / Pas) * Pas; d > 0 && s < cumul + d && !faute; s += Pas) {
                    if (s < Bouts || s > longueur - Bouts)
                        continue;
                    const double k = (s - cumul) / d;
                    const Point p{l[i - 1].first + k * dx, l[i - 1].second + k * dy};
                    std::string message = Echantillon(p, dx / d, dy / d, vues, Pres);
                    // A hidden line along a visible one (a circle's tangent) is not seen there.
                    if (!vues && !message.empty() && Dessinee(toutesVues, p, dx / d, dy / d, Pres))
                        message.clear();
                    faute = !message.empty() && !avant.empty();
                    if (faute)
                        fautes.push_back(avant); // one a line
                    avant = message;
                }
                cumul += d;
            }
        }
    }

    // Whether a drawn line passes at `p` running along (tx, ty).
    static bool Dessinee(const std::vector<Polyligne>& lignes, const Point& p, double tx, double ty, double pres)
    {
        for (const Polyligne& l : lignes)
            for (size_t i = 1; i < l.size(); ++i) {
                const Point &a = l[i - 1], &b = l[i];
                const double vx = b.first - a.first, vy = b.second - a.second, lv = std::hypot(vx, vy);
                if (lv < 1e-9 || std::abs(vx * ty - vy * tx) / lv > 0.15)
                    continue;
                const double k = std::clamp(((p.first - a.first) * vx + (p.second - a.second) * vy) / (lv * lv), 0.0,
                                            1.0);
                if (std::hypot(a.first + k * vx - p.first, a.second + k * vy - p.second) <= pres)
                    return true;
            }
        return false;
    }

    // The solid's edges and outlines sampled every millimetre of the view, away from
    // their ends: two samples in a row that no line draws are an edge left out.
    void Oubliees(const std::vector<Polyligne>& vues, const std::vector<Polyligne>& cachees,
                  std::vector<std::string>& fautes)
    {
        std::vector<Polyligne> toutes = vues;
        toutes.insert(toutes.end(), cachees.begin(), cachees.end());
        constexpr double Pas = 1, Bouts = 0.6, Pres = 0.015;
        for (const std::vector<gp_Pnt>& courbe : courbes_) {
            std::vector<Point> image;
            for (const gp_Pnt& q : courbe)
                image.push_back(Image(q));
            const double longueur = Longueur(image);
            double cumul = 0;
            bool avant = false, faute = false;
            for (size_t i = 1; i < image.size() && !faute; ++i) {
                const double dx = image[i].first - image[i - 1].first, dy = image[i].second - image[i - 1].second;
                const double d = std::hypot(dx, dy);
                for (double s = std::ceil(cumul / Pas) * Pas; d > 1e-9 && s < cumul + d && !faute; s += Pas) {
                    if (s < Bouts || s > longueur - Bouts)
                        continue;
                    const double k = (s - cumul) / d;
                    const Point p{image[i - 1].first + k * dx, image[i - 1].second + k * dy};
                    const Vu vu = Visibilite(courbe[i - 1].Translated(gp_Vec(courbe[i - 1], courbe[i]) * k));
                    const bool manque = vu == Vu::Oui   ? !Dessinee(vues, p, dx / d, dy / d, Pres)
                                        : vu == Vu::Non ? !Dessinee(toutes, p, dx / d, dy / d, Pres)
                                                        : false;
                    faute = manque && avant;
                    if (faute) {
                        char ou[64];
                        std::snprintf(ou, sizeof ou, "(%.2f, %.2f)", p.first, p.second);
                        fautes.push_back(std::string(vu == Vu::Oui ? "une arête vue" : "une arête cachée") + " en " + ou
                                         + " qu'aucun trait ne dessine");
                    }
                    avant = manque;
                }
                cumul += d;
            }
        }
    }

    std::string Echantillon(const Point& p, double tx, double ty, bool vues, double pres)
    {
        bool trouve = false, unVu = false, unCache = false;
        for (const Corde& c : cordes_) {
            const Point &a = c.ia, &b = c.ib;
            if (std::min(a.first, b.first) > p.first + pres || std::max(a.first, b.first) < p.first - pres
                || std::min(a.second, b.second) > p.second + pres || std::max(a.second, b.second) < p.second - pres)
                continue;
            const double vx = b.first - a.first, vy = b.second - a.second, lv = std::hypot(vx, vy);
            if (lv < 1e-6 || std::abs(vx * ty - vy * tx) / lv > 0.15)
                continue; // seen end on, or across the line
            const double k = std::clamp(((p.first - a.first) * vx + (p.second - a.second) * vy) / (lv * lv), 0.0, 1.0);
            if (std::hypot(a.first + k * vx - p.first, a.second + k * vy - p.second) > pres)
                continue;
            trouve = true;
            const Vu vu = Visibilite(c.a.Translated(gp_Vec(c.a, c.b) * k));
            unVu = unVu || vu == Vu::Oui;
            unCache = unCache || vu == Vu::Non;
        }
        char ou[64];
        std::snprintf(ou, sizeof ou, "(%.2f, %.2f)", p.first, p.second);
        if (!trouve)
            return std::string(vues ? "un trait vu" : "un trait caché") + " en " + ou + " sur aucune arête";
        if (vues && unCache && !unVu)
            return std::string("un trait vu en ") + ou + " où l'arête est cachée";
        if (!vues && unVu)
            return std::string("un trait caché en ") + ou + " où une arête est vue";
        return {};
    }

    TopoDS_Shape forme_;
    Repere r_;
    IntCurvesFace_ShapeIntersector rayons_;
    double x0_ = 0, y0_ = 0;
    std::vector<Corde> cordes_;
    std::vector<std::vector<gp_Pnt>> courbes_; // the same, curve by curve
};

// The faults of a part's view in `direction`, as the drill draws it.
inline std::vector<std::string> FautesDeLaVue(const Piece& piece, int direction)
{
    Verificateur v(FormeDeLaPiece(piece), direction);
    return v.Fautes(CalculerVue(piece, direction));
}

} // namespace AuRayon
