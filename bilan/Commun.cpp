// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The summary's texts that the page, the CSVs and the messages share: figures and dates
// in French, the reasons a file is refused, the names of views and exercises, and where
// the teacher finds a part.
#include "Bilan.h"

#include "Commun.h"
#include "FichierEntier.h"
#include "FormatJournal.h"
#include "Hasard.h"
#include "TablesNiveaux.h"
#include "TexteNote.h"

#include <algorithm>
#include <cerrno>
#include <numeric>

namespace Bilan {

namespace {

const QString FineEsp = QString(QChar(Fine));

} // namespace

QString Dit(const QString& chemin, const QString& quoi) { return chemin + FineEsp + QStringLiteral(": ") + quoi; }

QLocale Francais() { return QLocale(QLocale::French, QLocale::France); }

QString Nombre(double v) { return NombreDeuxDecimales(v, Francais()); }
QString UneDecimale(double v) { return Francais().toString(v, 'f', 1); }
QString JourFrancais(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
QString Pourcent(double part) { return QString::number(qRound(part * 100)) + FineEsp + QLatin1Char('%'); }

QString Echapper(const QString& texte)
{
    return texte.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

QString Typographique(const QString& raison)
{
    QString texte = raison;
    return texte.replace(QLatin1Char('\''), QChar(0x2019));
}

QString RaisonRefus(int erreur)
{
    switch (erreur) {
    case ELOOP:
        return QStringLiteral("lien symbolique, non suivi");
    case ENXIO:
        return QStringLiteral("pas un fichier ordinaire");
    case ENOENT:
        return QStringLiteral("le fichier n’existe pas");
    default:
        return Typographique(Fichiers::TexteErreur(erreur));
    }
}

QString NomVue(int vue)
{
    return QString::fromLatin1(vue >= 0 && vue < Orthon::NombreDirections ? Orthon::Directions[size_t(vue)].mot : "");
}

QString NomExercice(const QString& mot)
{
    const auto exercice = ExerciceDuMot(mot);
    if (!exercice)
        return mot;
    switch (*exercice) {
    case Exercice::RetrouverLaPiece:
        return QStringLiteral("Retrouver la pièce");
    case Exercice::DessinerLaVue:
        return QStringLiteral("Dessiner la vue");
    case Exercice::ConstruireLaPiece:
        return QStringLiteral("Construire la pièce");
    case Exercice::ChoisirLaVue:
        break;
    }
    return QStringLiteral("Choisir la vue");
}

int LettreDuCahier(quint32 cahier, int niveau, int piece)
{
    if (niveau < 1 || niveau > Orthon::NombreNiveaux || piece < 0 || piece >= Orthon::PiecesParSerie)
        return -1;
    // The workbook's own shuffle (orthon-cahier --pdf): the parts drawn under the letters
    // from the book's random source until no letter's answer is its own rank.
    Dessins::Hasard hasard((std::uint64_t(cahier) << 8) | std::uint64_t(niveau));
    std::array<int, Orthon::PiecesParSerie> pieces{};
    for (;;) {
        std::iota(pieces.begin(), pieces.end(), 0);
        for (int k = Orthon::PiecesParSerie - 1; k > 0; --k)
            std::swap(pieces[size_t(k)], pieces[size_t(hasard.suivant() % std::uint64_t(k + 1))]);
        bool devinable = false;
        for (int k = 0; k < Orthon::PiecesParSerie; ++k)
            devinable = devinable || Niveaux::VueAttenduePour(niveau, pieces[size_t(k)]) == k;
        if (!devinable)
            break;
    }
    return int(std::find(pieces.begin(), pieces.end(), piece) - pieces.begin());
}

QString OuTrouver(const Piece& p)
{
    QString ou = QStringLiteral("niveau %1, case %2").arg(p.niveau).arg(p.piece);
    // The drill's and the drawing's levels are the workbook's: the same part on the
    // same level's page, under its letter.
    const auto exercice = ExerciceDuMot(p.exercice);
    if (exercice == Exercice::ChoisirLaVue || exercice == Exercice::DessinerLaVue)
        if (const int lettre = LettreDuCahier(quint32(p.cahier), p.niveau, p.piece - 1); lettre >= 0)
            ou += FineEsp + QStringLiteral("; lettre %1 du cahier imprimé").arg(QChar(u'A' + lettre));
    return ou;
}

} // namespace Bilan
