// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The windows against their layout tables: every control made where its table
// puts it and in its container, nothing spilling out of its container, no two
// neighbours overlapping unless the layout stacks them, every caption fitting its
// control in the fonts that stand in for the layout's, and the focus order.
#include "DialogueEnregistrement.h"
#include "DialogueNiveau.h"
#include "DialogueOptions.h"
#include "DialogueScores.h"
#include "Disposition.h"
#include "EtatQuiz.h"
#include "FenetreAccueil.h"
#include "FenetreChoisirVue.h"
#include "FenetreConstruire.h"
#include "FenetreDessiner.h"
#include "FenetreRetrouver.h"
#include "Moteur.h"
#include "Polices.h"
#include "SourceAleatoire.h"
#include "Twips.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

using Tableau = const Disposition& (*)();

// The room a caption has inside its control: the control, at its size in the table,
// less its edges (bevels, borders, the option button's round well).
QRect PlaceDuTexte(const Controle& c, const QWidget* w)
{
    const QRect place(QPoint(0, 0), EnPixels(c.twips.size()));
    switch (c.genre) {
    case Genre::Panneau:
        return c.style == Style3D::Titre ? place.adjusted(5, 5, -5, -5) : place.adjusted(2, 2, -2, -2);
    case Genre::Bouton3D: // a black outline and a bevel of two
        return place.adjusted(3, 3, -3, -3);
    case Genre::Bouton:
        return place.adjusted(4, 3, -4, -3);
    case Genre::BoutonOption3D:
        return place.adjusted(17, 0, 0, 0);
    case Genre::Boite:
        return place.adjusted(2, 1, -2, -1);
    default:
        return place.marginsRemoved(w->contentsMargins());
    }
}

// The text fits the place the table gives its control, in the font the control
// really got: the width of the laid-out text and the height of its ink, or the
// wrapped lines of a label that wraps.
void VerifierQueTient(const Controle& c, const QWidget* w, QString texte)
{
    const QFontMetrics mesure(w->font());
    const QRect place = PlaceDuTexte(c, w);
    texte.remove(QLatin1Char('&'));
    auto* etiquette = qobject_cast<const QLabel*>(w);
    const bool plie = etiquette && etiquette->wordWrap();
    const QSize pris = plie ? mesure.boundingRect(place, Qt::TextWordWrap, texte).size()
                            : QSize(mesure.horizontalAdvance(texte), mesure.tightBoundingRect(texte).height());
    const QString message = QStringLiteral("%1 \"%2\": %3 x %4 px in %5 x %6")
                                .arg(NomComplet(c), texte)
                                .arg(pris.width())
                                .arg(pris.height())
                                .arg(place.width())
                                .arg(place.height());
    QVERIFY2(pris.width() <= place.width(), qPrintable(message));
    QVERIFY2(pris.height() <= place.height(), qPrintable(message));
}

} // namespace

Q_DECLARE_METATYPE(Tableau)

class TestDisposition : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void placesDuTableau();
    void placesDuTableau_data() { Fenetres(); }
    void dansLeConteneur();
    void dansLeConteneur_data() { Fenetres(); }
    void voisinsSansChevauchement();
    void voisinsSansChevauchement_data() { Fenetres(); }
    void legendesTiennent();
    void legendesTiennent_data() { Fenetres(); }
    void legendesDuJeu_data();
    void legendesDuJeu();
    void ordreDuFocus();
    void ordreDuFocus_data() { Fenetres(); }
    void rienNeSuitLeCadre_data();
    void rienNeSuitLeCadre();

private:
    static void Fenetres(); // one data row per window
    // The window of that table, made as the drill makes it, and its client area.
    QWidget* Fenetre(const Disposition& d);
    QWidget* Client(const Disposition& d);
    QWidget* Controle(const Disposition& d, const ::Controle& c);

    // The drill the dialogs write to; no question is ever asked.
    EtatQuiz etat_;
    SourceHorloge alea_;
    FenetreChoisirVue principale_;
    Moteur moteur_{etat_, principale_, alea_};
    AucunRecepteur recepteur_;
    std::unique_ptr<QWidget> fenetre_;
};

void TestDisposition::cleanup() { fenetre_.reset(); }

void TestDisposition::Fenetres()
{
    QTest::addColumn<Tableau>("tableau");
    QTest::newRow("FenetreChoisirVue") << &DispositionChoisirVue;
    QTest::newRow("FenetreAccueil") << &DispositionAccueil;
    QTest::newRow("DialogueScores") << &DispositionScores;
    QTest::newRow("DialogueNiveau") << &DispositionNiveau;
    QTest::newRow("DialogueOptions") << &DispositionOptions;
    QTest::newRow("FenetreRetrouver") << &DispositionRetrouver;
    QTest::newRow("FenetreDessiner") << &DispositionDessiner;
    QTest::newRow("FenetreConstruire") << &DispositionConstruire;
    QTest::newRow("DialogueEnregistrement") << &DispositionEnregistrement;
}

QWidget* TestDisposition::Fenetre(const Disposition& d)
{
    // Each window freshly made, as at its first opening.
    if (!fenetre_) {
        const QString nom = QString::fromLatin1(d.fenetre);
        if (nom == QLatin1String("FenetreChoisirVue")) {
            // Whole, as it is once on screen (its hidden panels follow the first frame).
            auto principale = std::make_unique<FenetreChoisirVue>();
            principale->ConstruireSolutions();
            fenetre_ = std::move(principale);
        } else if (nom == QLatin1String("FenetreAccueil"))
            fenetre_ = std::make_unique<FenetreAccueil>();
        else if (nom == QLatin1String("DialogueScores"))
            fenetre_ = std::make_unique<DialogueScores>(etat_, moteur_, nullptr);
        else if (nom == QLatin1String("DialogueNiveau"))
            fenetre_ = std::make_unique<DialogueNiveau>(moteur_, nullptr);
        else if (nom == QLatin1String("DialogueOptions"))
            fenetre_ = std::make_unique<DialogueOptions>(etat_, moteur_);
        else if (nom == QLatin1String("FenetreDessiner"))
            fenetre_ = std::make_unique<FenetreDessiner>(
                alea_, [] { return 6; }, recepteur_);
        else if (nom == QLatin1String("FenetreConstruire"))
            fenetre_ = std::make_unique<FenetreConstruire>(
                alea_, [] { return 6; }, recepteur_);
        else if (nom == QLatin1String("DialogueEnregistrement"))
            fenetre_ = std::make_unique<DialogueEnregistrement>(
                [] { return 0.0; }, [](const std::string&) { return ResultatEnregistrement{}; });
        else
            fenetre_ = std::make_unique<FenetreRetrouver>(
                alea_, [] { return 6; }, recepteur_);
    }
    return fenetre_.get();
}

QWidget* TestDisposition::Client(const Disposition& d)
{
    QWidget* fenetre = Fenetre(d);
    auto* principale = qobject_cast<QMainWindow*>(fenetre);
    return principale ? principale->centralWidget() : fenetre;
}

QWidget* TestDisposition::Controle(const Disposition& d, const ::Controle& c)
{
    return Client(d)->findChild<QWidget*>(NomComplet(c));
}

// Each control is made under its name, in its container, where the table puts it.
void TestDisposition::placesDuTableau()
{
    QFETCH(Tableau, tableau);
    const Disposition& d = tableau();
    QWidget* client = Client(d);
    QCOMPARE(client->size(), EnPixels(d.client));
    QCOMPARE(Fenetre(d)->pos(), EnPixels(d.position));
    for (const ::Controle& c : d.controles) {
        QWidget* w = Controle(d, c);
        QVERIFY2(w, qPrintable(NomComplet(c)));
        QWidget* parent = c.parent ? client->findChild<QWidget*>(QString::fromLatin1(c.parent)) : client;
        QCOMPARE(w->parentWidget(), parent);
        QCOMPARE(w->geometry(), EnPixels(c.twips));
        if (auto* bouton = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(bouton->text(), c.legende);
        else if (auto* etiquette = qobject_cast<QLabel*>(w))
            QCOMPARE(etiquette->text(), c.legende);
        if (c.police.famille) {
            // A face found for a symbol family reads text in its own code (© would be a
            // heart): the window then gives the control a face with letters instead.
            const QString famille = FamilleInstallee(QString::fromLatin1(c.police.famille));
            if (QFontDatabase::writingSystems(famille).contains(QFontDatabase::Symbol))
                QVERIFY2(!QFontDatabase::writingSystems(w->font().family()).contains(QFontDatabase::Symbol),
                         qPrintable(NomComplet(c) + ": " + w->font().family()));
            else
                QCOMPARE(w->font().family(), famille);
            QCOMPARE(w->font().pointSizeF(), c.police.points);
            QCOMPARE(w->font().bold(), c.police.gras);
            QCOMPARE(w->font().italic(), c.police.italique);
        }
    }
}

// No control spills out of its container, in the table and on screen.
void TestDisposition::dansLeConteneur()
{
    QFETCH(Tableau, tableau);
    const Disposition& d = tableau();
    for (const ::Controle& c : d.controles) {
        const QSize conteneur = c.parent ? Trouver(d, QString::fromLatin1(c.parent)).twips.size() : d.client;
        QVERIFY2(QRect(QPoint(0, 0), conteneur).contains(c.twips), qPrintable(NomComplet(c)));
        QWidget* w = Controle(d, c);
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(NomComplet(c)));
    }
}

// Two controls of one container never overlap, unless one of them lies over the
// others on purpose (the Solution panels over the sheet).
void TestDisposition::voisinsSansChevauchement()
{
    QFETCH(Tableau, tableau);
    const Disposition& d = tableau();
    for (size_t i = 0; i < d.controles.size(); ++i) {
        for (size_t j = i + 1; j < d.controles.size(); ++j) {
            const ::Controle& a = d.controles[i];
            const ::Controle& b = d.controles[j];
            if (QByteArray(a.parent) != QByteArray(b.parent) || a.superpose || b.superpose)
                continue;
            QVERIFY2(!EnPixels(a.twips).intersects(EnPixels(b.twips)),
                     qPrintable(NomComplet(a) + " / " + NomComplet(b)));
        }
    }
}

// Every caption fits its control.
void TestDisposition::legendesTiennent()
{
    QFETCH(Tableau, tableau);
    const Disposition& d = tableau();
    for (const ::Controle& c : d.controles) {
        if (!c.legende.trimmed().isEmpty())
            VerifierQueTient(c, Controle(d, c), c.legende);
    }
}

void TestDisposition::legendesDuJeu_data()
{
    QTest::addColumn<Tableau>("tableau");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("texte");
    for (const char* titre : {"VUE DE FACE", "VUE DE DESSUS", "VUE DE DROITE"})
        QTest::newRow(titre) << &DispositionChoisirVue << "Titre" << titre;
    for (const char* bilan : {"BIEN", "FAUX", "  ?  "})
        QTest::newRow(bilan) << &DispositionChoisirVue << "Bilan" << bilan;
    QTest::newRow("pièce 15") << &DispositionChoisirVue << "Piece"
                              << "15";
    QTest::newRow("niveau 18") << &DispositionChoisirVue << "Niveau"
                               << "18";
    QTest::newRow("OK des scores") << &DispositionScores << "BoutonEnregistrer"
                                   << "OK";
    QTest::newRow("à l'enregistrement") << &DispositionScores << "LegendeNom"
                                        << "Note Obtenue par";
    QTest::newRow("15 questions") << &DispositionOptions << "Compte"
                                  << "15";
    for (const char* bilan : {"BIEN", "FAUX", "  ?  "})
        QTest::newRow(qPrintable(QStringLiteral("retrouver %1").arg(QLatin1String(bilan))))
            << &DispositionRetrouver << "Bilan" << bilan;
    QTest::newRow("question 99999") << &DispositionRetrouver << "Question"
                                    << "99999";
    QTest::newRow("note 20,00 /20") << &DispositionRetrouver << "NoteEleve"
                                    << "20,00 /20";
    for (const char* note : {"20,00 /20", "20,00 Sur 20"})
        QTest::newRow(qPrintable(QStringLiteral("enregistrement %1").arg(QLatin1String(note))))
            << &DispositionEnregistrement << "NoteEleve" << note;
    QTest::newRow("OK de l'enregistrement") << &DispositionEnregistrement << "BoutonEnregistrer"
                                            << "OK";
}

// The texts the drill writes into its controls while it runs fit them as well.
void TestDisposition::legendesDuJeu()
{
    QFETCH(Tableau, tableau);
    QFETCH(QString, nom);
    QFETCH(QString, texte);
    const Disposition& d = tableau();
    const ::Controle& c = Trouver(d, nom);
    VerifierQueTient(c, Controle(d, c), texte);
}

// The Tab key goes through the controls in the table's order, and every control of
// the table that takes the focus from Tab is in that order.
void TestDisposition::ordreDuFocus()
{
    QFETCH(Tableau, tableau);
    const Disposition& d = tableau();
    QWidget* client = Client(d);
    QWidget* premier = client->findChild<QWidget*>(d.ordreFocus.value(0));
    QVERIFY(premier);
    QStringList parcours;
    QWidget* w = premier;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && client->isAncestorOf(w) && !w->objectName().isEmpty()
            && d.ordreFocus.contains(w->objectName()))
            parcours << w->objectName();
        w = w->nextInFocusChain();
    } while (w != premier);
    QCOMPARE(parcours, d.ordreFocus);
    for (const ::Controle& c : d.controles) {
        if (Controle(d, c)->focusPolicy() & Qt::TabFocus)
            QVERIFY2(d.ordreFocus.contains(NomComplet(c)), qPrintable(NomComplet(c)));
    }
}

void TestDisposition::rienNeSuitLeCadre_data()
{
    QTest::addColumn<Tableau>("tableau");
    QTest::newRow("DialogueNiveau") << &DispositionNiveau;
    QTest::newRow("DialogueOptions") << &DispositionOptions;
}

// The level choice and the options have a sizeable frame; nothing inside follows it.
void TestDisposition::rienNeSuitLeCadre()
{
    QFETCH(Tableau, tableau);
    const Disposition& d = tableau();
    QWidget* f = Fenetre(d);
    f->resize(f->width() + 200, f->height() + 150);
    for (const ::Controle& c : d.controles)
        QCOMPARE(Controle(d, c)->geometry(), EnPixels(c.twips));
}

QTEST_MAIN(TestDisposition)
#include "tst_disposition.moc"
