#include "INTRO2C.h"

#include "Bouton3D.h"
#include "Polices.h"
#include "Twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The board drawing is laid out in units of its own: a window of 1744 × 1312
// units from (1048, 424), stretched onto 7691 × 5786 twips from the window's
// top-left corner and cut off by the window's edges.
constexpr double OrigineX = 1048, OrigineY = 424;
constexpr double EchelleX = 7691.0 / 15 / 1744;
constexpr double EchelleY = 5786.0 / 15 / 1312;
constexpr int EpaisseurTrait = 8; // the black outline, drawn inside each shape's edge
constexpr int PasHachures = 8;    // pixels between the lines of a hatched fill

enum class Forme { Rectangle, RectangleArrondi, Ellipse };
enum class Remplissage { Blanc, GrisClair, HachuresVerticales, HachuresHorizontales };

struct Element {
    Forme forme;
    int gauche, haut, droite, bas;
    Remplissage remplissage;
};

// In drawing order: the board and its edge strips, the horizontal rule with its
// slot and graduations, the vertical blade with its knob and graduations.
constexpr Element Planche[] = {
    {Forme::Rectangle, 1052, 428, 2788, 1732, Remplissage::Blanc},
    {Forme::Rectangle, 1052, 428, 1108, 1732, Remplissage::GrisClair},
    {Forme::Rectangle, 2732, 428, 2788, 1732, Remplissage::GrisClair},
    {Forme::Rectangle, 1052, 1148, 2788, 1396, Remplissage::Blanc},
    {Forme::RectangleArrondi, 1100, 1244, 1252, 1300, Remplissage::Blanc},
    {Forme::Rectangle, 1100, 1148, 2740, 1216, Remplissage::HachuresVerticales},
    {Forme::Rectangle, 1370, 494, 1558, 1389, Remplissage::Blanc},
    {Forme::Ellipse, 1388, 1208, 1540, 1360, Remplissage::Blanc},
    {Forme::Rectangle, 1508, 494, 1551, 1148, Remplissage::HachuresHorizontales},
};
constexpr int CoinArrondi = 48; // the corner ellipse of the rounded rectangle

QRect EnPixels(const Element& e)
{
    const QPoint coin(qRound((e.gauche - OrigineX) * EchelleX), qRound((e.haut - OrigineY) * EchelleY));
    const QPoint oppose(qRound((e.droite - OrigineX) * EchelleX), qRound((e.bas - OrigineY) * EchelleY));
    return QRect(coin, oppose - QPoint(1, 1));
}

void Hachurer(QPainter& p, const QRect& zone, Qt::Orientation sens)
{
    p.fillRect(zone, Qt::white);
    // The lines keep to the window's own 8-pixel pattern, as a hatch brush does.
    if (sens == Qt::Vertical) {
        for (int x = (zone.left() + PasHachures - 1) / PasHachures * PasHachures; x <= zone.right();
             x += PasHachures)
            p.fillRect(QRect(x, zone.top(), 1, zone.height()), Qt::black);
    } else {
        for (int y = (zone.top() + PasHachures - 1) / PasHachures * PasHachures; y <= zone.bottom();
             y += PasHachures)
            p.fillRect(QRect(zone.left(), y, zone.width(), 1), Qt::black);
    }
}

void Remplir(QPainter& p, const QRect& zone, Remplissage remplissage)
{
    switch (remplissage) {
    case Remplissage::Blanc:
        p.fillRect(zone, Qt::white);
        break;
    case Remplissage::GrisClair:
        p.fillRect(zone, QColor(192, 192, 192));
        break;
    case Remplissage::HachuresVerticales:
        Hachurer(p, zone, Qt::Vertical);
        break;
    case Remplissage::HachuresHorizontales:
        Hachurer(p, zone, Qt::Horizontal);
        break;
    }
}

// A curved shape: its outline is a black shape, its inside the same shape made
// smaller by the outline's width and filled white.
void DessinerCourbe(QPainter& p, const Element& e, const QRect& zone, int trait)
{
    const auto chemin = [&](const QRectF& r, double rayon) {
        QPainterPath c;
        if (e.forme == Forme::Ellipse)
            c.addEllipse(r);
        else
            c.addRoundedRect(r, rayon, rayon);
        return c;
    };
    const double rayon = CoinArrondi / 2.0 * EchelleX;
    const QRectF dehors(zone.left(), zone.top(), zone.width(), zone.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(chemin(dehors, rayon), Qt::black);
    p.fillPath(chemin(dehors.adjusted(trait, trait, -trait, -trait), qMax(0.0, rayon - trait)),
               Qt::white);
    p.restore();
}

void DessinerPlanche(QPainter& p)
{
    const int trait = qMax(1, qRound(EpaisseurTrait * EchelleX));
    for (const Element& e : Planche) {
        const QRect zone = EnPixels(e);
        if (e.forme != Forme::Rectangle) {
            DessinerCourbe(p, e, zone, trait);
            continue;
        }
        p.fillRect(zone, Qt::black);
        Remplir(p, zone.adjusted(trait, trait, -trait, -trait), e.remplissage);
    }
}

// A label on the window's own background, hiding the drawing behind it; a bordered
// one has a black single line around it whatever the colour of its text.
class EtiquetteOpaque : public QLabel {
public:
    EtiquetteOpaque(const QString& texte, QWidget* parent) : QLabel(texte, parent)
    {
        setAutoFillBackground(true);
    }
    void DefinirBordure() { setFrameStyle(QFrame::Box | QFrame::Plain); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (frameShape() == QFrame::Box) {
            QPainter p(this);
            p.setPen(Qt::black);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

EtiquetteOpaque* Etiquette(QWidget* parent, const QString& texte, const QRect& place,
                           const QFont& police, const QColor& encre = Qt::black,
                           const QColor& fond = Qt::white)
{
    auto* etiquette = new EtiquetteOpaque(texte, parent);
    QPalette couleurs = etiquette->palette();
    couleurs.setColor(QPalette::Window, fond);
    couleurs.setColor(QPalette::WindowText, encre);
    etiquette->setPalette(couleurs);
    etiquette->setGeometry(place);
    etiquette->setFont(police);
    etiquette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return etiquette;
}

// The credit sign's font. A symbol font found for "Symbol" reads text in its own
// code (© would come out as a heart): the sign then takes a serif font, as near
// as a font with real letters comes to the symbol font's look.
QFont PoliceSigne()
{
    QFont police = Police(QStringLiteral("Symbol"), 18, true);
    const QString trouvee = QFontInfo(police).family();
    if (QFontDatabase::writingSystems(trouvee).contains(QFontDatabase::Symbol))
        police = Police(QStringLiteral("Times New Roman"), 18, true);
    return police;
}

// The title's box grows around its centre until the text fits.
void AgrandirPourLeTexte(QLabel* etiquette)
{
    const QSize voulu = etiquette->sizeHint().expandedTo(etiquette->size());
    QRect place(QPoint(0, 0), voulu);
    place.moveCenter(etiquette->geometry().center());
    place.moveTop(etiquette->y());
    etiquette->setGeometry(place);
}

} // namespace

Form2::Form2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Form2"));
    setFixedSize(Px(7455), Px(5130));
    move(Px(1980), Px(735));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);
    setAutoFillBackground(true);

    const QColor cyan(0, 255, 255);
    const QColor rougeFonce(192, 0, 0);
    const QColor fondFenetre = palette().color(QPalette::Base);

    auto* titre = Etiquette(this, QStringLiteral("Orthon 2.0 pour Windows"), RectTwips(2400, 2010, 4545, 435),
                            Police(QStringLiteral("Modern"), 18, true), Qt::black, cyan);
    titre->setAlignment(Qt::AlignCenter);
    titre->DefinirBordure();
    AgrandirPourLeTexte(titre);
    Etiquette1 = titre;

    Etiquette2 = Etiquette(this, QStringLiteral("©"), RectTwips(3000, 3240, 375, 375), PoliceSigne(),
                           Qt::black, fondFenetre);
    Etiquette3 = Etiquette(this, QStringLiteral("Équipe Orthon"), RectTwips(3480, 3360, 2655, 255), font(),
                           Qt::black, fondFenetre);

    auto* consigne = Etiquette(this,
                               QStringLiteral("  Parmi les 15 vues représentées, trouvez celle qui "
                                              "correspond à la pièce en perspective."),
                               RectTwips(840, 3960, 3855, 975),
                               Police(QStringLiteral("Times New Roman"), 12, true), rougeFonce, fondFenetre);
    consigne->setWordWrap(true);
    consigne->DefinirBordure();
    Etiquette4 = consigne;

    Command1 = new Bouton3D(QStringLiteral("&OK"), this);
    Command1->setGeometry(RectTwips(5160, 4560, 1695, 375));
    Command1->setDefault(true);
    Command1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void Form2::reject() {}

void Form2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DessinerPlanche(p);
}
