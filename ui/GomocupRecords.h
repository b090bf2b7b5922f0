#pragma once

#include <QString>
#include <memory>

#include "engine/BoardCell.h"

class QWidget;
class TFileDialog;
class tmorvelGame;

// File > Export Gomocup Record... and File > Import Gomocup Record...: a game as Piskvork's .psq
// record, in which Gomocup managers keep the games of brains, written and read as morvel-record
// psq and from-psq do. Each command keeps its own file dialog for the window's life, so that it
// opens with the file chosen in it last.
class TGomocupRecords {
public:
    explicit TGomocupRecords(QWidget& window);
    ~TGomocupRecords();
    TGomocupRecords(const TGomocupRecords&) = delete;
    TGomocupRecords& operator=(const TGomocupRecords&) = delete;

    // Writes the game's recorded turns to the file the player chooses. A stone waiting for the
    // computer's reply (waiting) is not in the record, and the player is told so, as Save Game does.
    void Export(const tmorvelGame& game, TBoardCell waiting);
    // The game of the record the player chooses, with line size 5 and the Ofensive style, as
    // from-psq makes it; null when the player chose none. A record that cannot be read fails with
    // its reader's message before anything of the game in progress changes.
    std::unique_ptr<tmorvelGame> Import();

private:
    QWidget& window;
    std::unique_ptr<TFileDialog> dlgExportPsq;
    std::unique_ptr<TFileDialog> dlgImportPsq;
};
