// The main window's File menu: a new game, loading and saving games.

#include <QFile>

#include "engine/MorvelU.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBoxes.h"
#include "record/GameFile.h"
#include "ui/MainU.h"
#include "ui/NewGameU.h"

void TfrmMain::NewGame1Click() {
    TfrmNewGame dialog(this);
    dialog.exec();
    if (!dialog.Confirmed()) {
        return;
    }
    // The old game goes first, then the new one is built.
    DropGame();
    auto created = std::make_unique<tmorvelGame>(dialog.NewSize(), dialog.NewLineSize());
    created->SetStrategy(dialog.StyleText() == "Defensive" ? stgdefensive : stgofensiveDefensive);
    SetGame(std::move(created), GameSource::Fresh);
}

void TfrmMain::SaveGame1Click() {
    if (!game || !dlgSave->Execute()) {
        return;
    }
    tgameInfo record;
    record.GetGameInfo(*game);
    WriteGameFile(QFile::encodeName(dlgSave->FileName()).toStdString(), record);
    // A file holds whole turns, and a turn without a reply would read as the human's win: a stone
    // still waiting for the computer's reply is left out, and the player is told.
    if (turnInProgress) {
        ShowMessageBox(this, "Message",
                       QString("The game is saved without your stone at (%1,%2), which is waiting for the "
                               "computer's reply: the file holds the turns before it.")
                           .arg(turnInProgress->human.x)
                           .arg(turnInProgress->human.y));
    }
}

// The game in progress is replaced only once the file has been read and a game built from it, so a
// mistyped name, a damaged file or a file too large for memory leaves it, its board and its bar as
// they were. The new game takes the record's turns rather than a copy of them.
void TfrmMain::LoadGame1Click() {
    if (!dlgOpen->Execute()) {
        return;
    }
    tgameInfo record;
    ReadGameFile(QFile::encodeName(dlgOpen->FileName()).toStdString(), record);
    SetGame(tmorvelGame::CreateFromInfo(std::move(record)), GameSource::Fresh);
}
