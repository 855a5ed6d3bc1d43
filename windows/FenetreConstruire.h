// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window of "Construire la pièce": the three views of one part laid out as on a
// drawing in the European method, the building area in 3-D where the pupil adds and
// digs 5 mm blocks, the tools in a column (each a 3-D button with its access key,
// "Annuler" also Ctrl+Z and "Refaire" Ctrl+Y), the camera's four positions, the
// counters and the verdict. After "FAUX" the pupil's three views are drawn under the
// part's, each wrong line marked as the drawing board marks them; a solid with the
// part's views that is another is shown beside the part's; "Solution" shows the part
// in transparency over the pupil's solid. It is the screen of its engine, which it
// makes at its first opening from the blocks file beside the sheets.
#pragma once

#include "Construire.h"
#include "ZoneConstruction.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Bouton3D;
class DialogueEnregistrement;
class Panneau3D;
class QLabel;
class QLineEdit;
class VueAEchelle;

class FenetreConstruire : public QWidget, public EcranConstruire {
    Q_OBJECT
public:
    FenetreConstruire(SourceAleatoire& alea, std::function<int()> questionsParNiveau, RecepteurReponses& recepteur,
                      QWidget* parent = nullptr);
    ~FenetreConstruire() override;

    // Shows the window, on its first question the first time, its parts read from
    // `vues/blocs.txt` in the working folder (or given). False, the pupil told why,
    // when the file cannot be read or no part of the book is made of blocks.
    bool Ouvrir();
    bool Ouvrir(std::vector<BlocsDeLaPiece> pieces);
    MoteurConstruire* Moteur() { return moteur_.get(); }

    // EcranConstruire
    void AfficherQuestion(const QuestionConstruire& question) override;
    void AfficherSolide(const Dessins::SolideBlocs& solide, bool peutAnnuler, bool peutRefaire) override;
    void AfficherBilan(const std::string& texte) override;
    void AfficherMessage(const std::string& texte) override;
    void MontrerDifferences(const ResultatConstruction& resultat) override;
    void MontrerMemesVues(const std::string& phrase, const Dessins::SolideBlocs& piece) override;
    void MontrerSolution(const Dessins::SolideBlocs* piece) override;
    void ActiverConstruction(bool actif) override;
    void AfficherNote(double noteSur20) override;
    void AfficherNiveau(int niveau) override;
    void AfficherNumero(long long question) override;
    void MontrerContinuer(bool visible) override;
    void MontrerSolButton(bool visible) override;
    void AvisNiveau(const std::string& texte) override;
    void ProposerEnregistrement() override;
    void Bip() override;

    DialogueEnregistrement* Enregistrement() const { return enregistrement_; }
    int NombreBips() const { return bips_; }

    // The controls, public for the application and the tests. The views: front, top,
    // right, as the engine gives them.
    Panneau3D* Titre = nullptr;
    std::array<VueAEchelle*, 3> Vues{};
    std::array<VueAEchelle*, 3> VosVues{};
    std::array<QLabel*, 3> NomsVosVues{};
    QLabel* TitreVosVues = nullptr;
    QLabel* Legende = nullptr;
    QLabel* Niveau = nullptr;
    QLabel* Question = nullptr;
    QLineEdit* NoteEleve = nullptr;
    ZoneConstruction* Zone = nullptr;
    QLabel* Bilan = nullptr;
    QLabel* Message = nullptr;
    QLabel* Aide = nullptr;
    Bouton3D* Ajouter = nullptr;
    Bouton3D* Creuser = nullptr;
    Bouton3D* Annuler = nullptr;
    Bouton3D* Refaire = nullptr;
    Bouton3D* ToutEffacer = nullptr;
    Bouton3D* Verifier = nullptr;
    Bouton3D* BoutonSolution = nullptr;
    Bouton3D* Continuer = nullptr;
    Bouton3D* CameraFace = nullptr;
    Bouton3D* CameraDessus = nullptr;
    Bouton3D* CameraDroite = nullptr;
    Bouton3D* CameraPerspective = nullptr;
    Bouton3D* Enregistrer = nullptr;
    Bouton3D* Arret = nullptr;

signals:
    void Ferme(); // the window has been closed: the drill is the exercise again

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConstruireControles();
    void LierOutils();
    void MontrerVosVues(bool visible);
    void MettreAJourAide();

    SourceAleatoire& alea_;
    std::function<int()> questionsParNiveau_;
    RecepteurReponses& recepteur_;
    std::unique_ptr<MoteurConstruire> moteur_;
    DialogueEnregistrement* enregistrement_ = nullptr; // a child of this window
    bool actif_ = false, peutAnnuler_ = false, peutRefaire_ = false;
    bool commence_ = false;
    int bips_ = 0;
};
