/*
 * Copies a game into a tgameInfo and writes that as a .psq file, or reads such a file into a
 * tgameInfo and builds a new game from it. Either way a file dialog comes first, and cancelling it
 * ends the command with nothing written or read.
 */
#include "ui/GomocupRecords.h"

#include <QFile>

#include "engine/GameRecord.h"
#include "engine/MorvelU.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBoxes.h"
#include "record/PsqRecord.h"

namespace {

std::unique_ptr<TFileDialog> RecordDialog(QWidget& owner, TFileDialog::Kind kind, const char* name) {
    auto dialog = std::make_unique<TFileDialog>(&owner, kind, name);
    dialog->SetFilter("Gomocup records|*.psq");
    dialog->SetDefaultExt("*.psq");
    return dialog;
}

}  // namespace

TGomocupRecords::TGomocupRecords(QWidget& owner)
    : window(owner),
      dlgExportPsq(RecordDialog(owner, TFileDialog::Kind::Save, "dlgExportPsq")),
      dlgImportPsq(RecordDialog(owner, TFileDialog::Kind::Open, "dlgImportPsq")) {}

// Defined here, where TFileDialog is a complete type, as the unique_ptr members need to delete it.
TGomocupRecords::~TGomocupRecords() = default;

void TGomocupRecords::Export(const tmorvelGame* game, TBoardCell waiting) {
    // The null test comes first, so no dialog opens without a game.
    if (!game || !dlgExportPsq->Execute()) {
        return;
    }
    tgameInfo record;
    record.GetGameInfo(*game);
    WritePsqFile(QFile::encodeName(dlgExportPsq->FileName()).toStdString(), record);
    // Reached only once the write has returned; with TBoardCell::None() no message opens.
    if (waiting.IsCell()) {
        ShowMessageBox(&window, "Message",
                       QString("The game is exported without your stone at (%1,%2), which is waiting for the "
                               "computer's reply: the file holds the turns before it.")
                           .arg(waiting.x)
                           .arg(waiting.y));
    }
}

std::unique_ptr<tmorvelGame> TGomocupRecords::Import() {
    if (!dlgImportPsq->Execute()) {
        return nullptr;
    }
    const TPsqOptions defaults;
    tgameInfo record;
    ReadPsqFile(QFile::encodeName(dlgImportPsq->FileName()).toStdString(), defaults.lineSize, defaults.strategy,
                record);
    // The record is moved, so it must not be used after this.
    return tmorvelGame::CreateFromInfo(std::move(record));
}
