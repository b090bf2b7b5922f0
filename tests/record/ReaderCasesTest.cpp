#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ByteFixtures.h"
#include "RecordValues.h"
#include "common/CaseName.h"
#include "engine/GameRecord.h"
#include "platform/persistence/AppError.h"
#include "record/GameFile.h"

namespace {

// One file and what reading it gives: the record's values, or the error's exact message.
struct ReaderCase {
    const char* name;
    Bytes file;
    std::optional<RecordValues> values;
    std::string message;
};

ReaderCase Reads(const char* name, Bytes file, RecordValues values) {
    return {name, std::move(file), values, ""};
}
ReaderCase Fails(const char* name, Bytes file, std::string message) {
    return {name, std::move(file), std::nullopt, std::move(message)};
}

std::ostream& operator<<(std::ostream& out, const ReaderCase& c) {
    return out << c.name;
}

const RecordValues kExample = ExampleValues();
const RecordValues kOfensiveExample{5, 10, stgofensiveDefensive, kExample.turns, ""};
const RecordValues kEmpty{};

// The example file cut after its first count bytes.
Bytes Cut(std::size_t count) {
    const Bytes file = ExampleFile();
    return Bytes(file.begin(), file.begin() + count);
}

// The example file with its first bytes replaced.
Bytes WithStart(const char* start) {
    Bytes file = ExampleFile();
    const Bytes replacement = Hex(start);
    std::copy(replacement.begin(), replacement.end(), file.begin());
    return file;
}

Bytes Raw(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::vector<ReaderCase> Cases() {
    const Bytes H = Header();
    const Bytes B = Begin();
    const Bytes sizes = Prop("lineSize", "02 05") + Prop("boardSize", "02 0A");
    const Bytes turns = Turn(5, 5, 6, 5) + Turn(5, 6, 5, 7);
    const std::string bad255 = "1" + std::string(254, 'a');  // not an identifier: it starts with a digit
    return {
        Reads("Example", ExampleFile(), kExample),
        Reads("NamesInCapitals",
              H + B + Prop("LINESIZE", "02 05") + Prop("BOARDSIZE", "02 0A") + Ident("STRATEGY", "stgdefensive") +
                  Short("MOVES") + Hex("0E 01") + Prop("PX", "02 05") + Prop("Py", "02 05") + Prop("SX", "02 06") +
                  Prop("sY", "02 05") + Hex("00") + Turn(5, 6, 5, 7) + Hex("00") + End(),
              kExample),
        Reads("OtherClassAndResourceName",
              Hex("FF 0A 00") + Raw("SOMETHINGELSE") + Hex("00 30 10 00 00 00 00") + Hex("54 50 46 30") +
                  Short("TOther") + Hex("00") + ExampleProperties() + End(),
              kExample),
        Reads("EmptyResourceName", Hex("FF 0A 00 00 30 10 00 00 00 00") + B + ExampleProperties() + End(), kExample),
        Reads("WrongLengthField",
              Hex("FF 0A 00") + Raw("TGAMEINFO") + Hex("00 30 10 FF FF FF FF") + B + ExampleProperties() + End(),
              kExample),
        Reads("NoStrategy", H + B + sizes + Moves(turns) + End(), kExample),
        Reads("NoMoves", H + B + sizes + Ident("strategy", "stgofensiveDefensive") + End(),
              RecordValues{5, 10, stgofensiveDefensive, {}, ""}),
        Reads("NoPropertiesAtAll", H + B + End(), kEmpty),
        Reads("TrailingBytes", ExampleFile() + Hex("00 FF 13 54 50 46 30"), kExample),
        Reads("StrategyInCapitals", H + B + sizes + Ident("strategy", "STGOFENSIVEDEFENSIVE") + Moves(turns) + End(),
              kOfensiveExample),
        Reads("AnyOrderAndLaterValueCounts",
              H + B + Moves(turns) + Prop("boardSize", "02 0A") + Prop("lineSize", "02 09") +
                  Ident("strategy", "stgofensiveDefensive") + Prop("lineSize", "02 05") + End(),
              kOfensiveExample),
        Reads("SecondNonEmptyMovesReplacesTheFirst", H + B + sizes + Moves(Turn(1, 1, 2, 2)) + Moves(turns) + End(),
              kExample),
        Reads("EmptyMovesKeepsTheTurns", H + B + sizes + Moves(turns) + Moves(Bytes{}) + End(), kExample),
        Reads("PrefixByteWithChildPosition",
              H + Hex("54 50 46 30 F2 03 10 27") + Short("tgameInfo") + Hex("00") + ExampleProperties() + End(),
              kExample),
        Reads("PrefixByteWithoutChildPosition",
              H + Hex("54 50 46 30 F1") + Short("tgameInfo") + Hex("00") + ExampleProperties() + End(), kExample),
        Reads("ItemIndexBeforeATurn",
              H + B + sizes + Short("Moves") + Hex("0E 02 00") + Turn(5, 5, 6, 5) + Hex("04 01 00 00 00") +
                  Turn(5, 6, 5, 7) + Hex("00") + End(),
              kExample),
        Reads("IntegersInWiderForms",
              H + B + Prop("lineSize", "04 05 00 00 00") + Prop("boardSize", "03 0A 00") + Short("Moves") +
                  Hex("0E 01") + Prop("px", "03 C8 00") + Prop("py", "03 38 FF") + Prop("sx", "04 40 9C 00 00") +
                  Prop("sy", "04 00 00 00 80") + Hex("00 00") + End(),
              RecordValues{5, 10, stgdefensive, {{200, -200, 40000, INT32_MIN}}, ""}),
        Reads("MissingTurnPropertiesStayZero",
              H + B + sizes + Short("Moves") + Hex("0E 01") + Prop("sy", "02 FF") + Hex("00 01 00 00") + End(),
              RecordValues{5, 10, stgdefensive, {{0, 0, 0, -1}, {0, 0, 0, 0}}, ""}),
        Reads("ObjectNameTagAndDesignerPosition",
              H + Begin("Game_1") + Prop("Tag", "02 07") + ExampleProperties() + Prop("left", "03 00 01") +
                  Prop("TOP", "02 02") + End(),
              RecordValues{5, 10, stgdefensive, kExample.turns, "Game_1"}),
        Reads("NamePropertyAsLongText", H + B + Prop("Name", "0C 03 00 00 00 46 6F 6F") + ExampleProperties() + End(),
              RecordValues{5, 10, stgdefensive, kExample.turns, "Foo"}),
        Reads("EmptyNameProperty", H + Begin("Game1") + Prop("Name", "06 00") + ExampleProperties() + End(), kExample),

        Fails("EmptyFile", Bytes{}, "Invalid stream format"),
        Fails("FirstByteNotFF", WithStart("FE"), "Invalid stream format"),
        Fails("TypeNot10", WithStart("FF 0B 00"), "Invalid stream format"),
        Fails("TypeHighByteNotZero", WithStart("FF 0A 01"), "Invalid stream format"),
        Fails("NameWithoutEndInFirst79Bytes",
              Hex("FF 0A 00") + Bytes(76, 'A') + Hex("00 30 10 00 00 00 00") + B + End(), "Invalid stream format"),
        Fails("SignatureTPF1", H + Hex("54 50 46 31") + Short("tgameInfo") + Hex("00") + End(),
              "Invalid stream format"),
        Fails("SignatureXPF0", H + Hex("58 50 46 30") + Short("tgameInfo") + Hex("00") + End(),
              "Invalid stream format"),
        Fails("OnlyTheHeader", H, "Stream read error"),
        Fails("ShortFileWhoseNameRunsToTheEnd", Hex("FF 0A 00 41 42"), "Stream read error"),
        Fails("CutInsideTheSignature", Cut(21), "Stream read error"),
        Fails("CutInsideAPropertyName", Cut(38), "Stream read error"),
        Fails("CutInsideLineSizeValue", Cut(43), "Error reading tgameInfo.lineSize: Stream read error"),
        Fails("CutAfterTheCollectionTag", Cut(87), "Error reading tgameInfo.Moves: Stream read error"),
        Fails("CutInsideATurnPropertyName", Cut(89), "Error reading tgameInfo.Moves: Stream read error"),
        Fails("CutInsideATurnPropertyValue", Cut(91),
              "Error reading tgameInfo.Moves: Error reading TTurn.px: Stream read error"),
        Fails("CutBetweenTurns", Cut(109), "Error reading tgameInfo.Moves: Stream read error"),
        Fails("CutBeforeTheChildListEnd", Cut(133), "Stream read error"),
        Fails("StrategyOfensive", H + B + sizes + Ident("strategy", "ofensive") + End(),
              "Error reading tgameInfo.strategy: Invalid property value"),
        Fails("StrategyAsInteger", H + B + sizes + Prop("strategy", "02 01") + End(),
              "Error reading tgameInfo.strategy: Invalid property value"),
        Fails("StrategyAsTrue", H + B + sizes + Prop("strategy", "09") + End(),
              "Error reading tgameInfo.strategy: Invalid property value"),
        Fails("LineSizeAsIdentifier", H + B + Ident("lineSize", "five") + End(),
              "Error reading tgameInfo.lineSize: Invalid property value"),
        Fails("LineSizeAsText", H + B + Prop("lineSize", "06 01 35") + End(),
              "Error reading tgameInfo.lineSize: Invalid property value"),
        Fails("TagAboveTheEncoding", H + B + Prop("boardSize", "20 05") + End(),
              "Error reading tgameInfo.boardSize: Invalid property value"),
        Fails("UnknownProperty", H + B + sizes + Prop("colour", "02 01") + End(),
              "Error reading tgameInfo.colour: Property does not exist"),
        Fails("PathIntoMoves", H + B + Prop("Moves.Count", "02 01") + End(),
              "Error reading tgameInfo.Moves.Count: Property does not exist"),
        Fails("UnknownTurnProperty", H + B + Short("Moves") + Hex("0E 01") + Prop("pz", "02 01") + Hex("00 00") + End(),
              "Error reading tgameInfo.Moves: Error reading TTurn.pz: Property does not exist"),
        Fails("TurnPropertyAsIdentifier",
              H + B + Short("Moves") + Hex("0E 01") + Ident("px", "five") + Hex("00 00") + End(),
              "Error reading tgameInfo.Moves: Error reading TTurn.px: Invalid property value"),
        Fails("TurnNotBeginningWith01", H + B + Short("Moves") + Hex("0E 07 00") + End(),
              "Error reading tgameInfo.Moves: Invalid property value"),
        Fails("MovesAsNil", H + B + sizes + Prop("Moves", "0D") + End(),
              "Error reading tgameInfo.Moves: Cannot assign a nil to a TTurns"),
        Fails("MovesAsIdentifier", H + B + Ident("Moves", "OtherTurns") + End(),
              "Error reading tgameInfo.Moves: Invalid property value"),
        Fails("MovesAsList", H + B + Prop("Moves", "01 00") + End(),
              "Error reading tgameInfo.Moves: Invalid property value"),
        Fails("ChildObject", H + B + ExampleProperties() + Hex("00") + Short("TButton") + Short("Button1") + End(),
              "Class TButton not found"),
        Fails("ChildObjectWithPrefix", H + B + Hex("00 F0") + Short("TTimer") + Short("") + End(),
              "Class TTimer not found"),
        Fails("ChildObjectCutShort", H + B + Hex("00") + Short("TButton"), "Stream read error"),
        Fails("ObjectNameNotAnIdentifier", H + Begin("1abc") + End(), "''1abc'' is not a valid component name"),
        Fails("NamePropertyNotAnIdentifier", H + B + Prop("Name", "06 03 61 20 62") + End(),
              "Error reading tgameInfo.Name: ''a b'' is not a valid component name"),
        Fails("NamePropertyAsWideText", H + B + Prop("Name", "12 01 00 00 00 41 00") + End(),
              "Error reading tgameInfo.Name: Invalid property value"),
        Fails("NamePropertyLongerThanTheFile", H + B + Prop("Name", "0C FF FF FF FF 41") + End(),
              "Error reading tgameInfo.Name: Stream read error"),
        Fails("ErrorNamesTheRecordByItsName", H + Begin("Game1") + Ident("lineSize", "five") + End(),
              "Error reading Game1.lineSize: Invalid property value"),

        // Names from the file go into messages with at most 255 of their bytes, then "...", and
        // with control bytes as "?", so that a file can neither make a message as large as itself
        // nor cut it short.
        Fails("ObjectNameOf255BytesShownWhole", H + Begin(bad255) + End(),
              "''" + bad255 + "'' is not a valid component name"),
        Fails("NamePropertyOf256BytesShownCut", H + B + Prop("Name", "") + LongText(bad255 + "z") + End(),
              "Error reading tgameInfo.Name: ''" + bad255 + "...'' is not a valid component name"),
        Fails("NamePropertyOfAMebibyteShownCut", H + B + Prop("Name", "") + LongText(std::string(1 << 20, '-')) + End(),
              "Error reading tgameInfo.Name: ''" + std::string(255, '-') + "...'' is not a valid component name"),
        Fails("ObjectNameWithControlBytes", H + Begin(std::string("a\0b\x1F c", 6)) + End(),
              "''a?b? c'' is not a valid component name"),
        Fails("ObjectNameInUtf8ShownAsItIs", H + Begin("caf\xC3\xA9 \xE2\x82\xAC") + End(),
              "''caf\xC3\xA9 \xE2\x82\xAC'' is not a valid component name"),
        // Nor can it disguise the message: the marks that reorder or hide text (U+202E turns the
        // rest of the line around), other controls and bytes that are not UTF-8 (here U+007F,
        // U+0085, a Latin-1 "e" with acute) show as "?", as in a brain's name.
        Fails("ObjectNameWithARightToLeftOverride",
              H +
                  Begin("ab\xE2\x80\xAE"
                        "cd") +
                  End(),
              "''ab?cd'' is not a valid component name"),
        Fails("ObjectNameWithOtherControlsAndBytesNotUtf8",
              H +
                  Begin("\x7F\xC2\x85"
                        "caf\xE9") +
                  End(),
              "''??caf?'' is not a valid component name"),
        Fails("PropertyNameWithInvisibleMarks", H + B + Prop("line\xE2\x80\x8BSize\xE2\x81\xA6", "02 05") + End(),
              "Error reading tgameInfo.line?Size?: Property does not exist"),
        Fails("ChildClassNameWithADirectionMark",
              H + B + Hex("00") +
                  Short("T\xE2\x80\x8F"
                        "Button") +
                  Short("") + End(),
              "Class T?Button not found"),
        Fails("LongNameCutBeforeACharacterThatWouldCrossByte255",
              H + B + Prop("Name", "") + LongText(std::string(254, 'a') + "\xC3\xA9") + End(),
              "Error reading tgameInfo.Name: ''" + std::string(254, 'a') + "...'' is not a valid component name"),
        Fails("PropertyNameWithControlBytes", H + B + Prop("line\nSize", "02 05") + End(),
              "Error reading tgameInfo.line?Size: Property does not exist"),
        Fails("TurnPropertyNameWithAZeroByte",
              H + B + Moves(Hex("01") + Prop(std::string("p\0", 2), "02 01") + Hex("00")) + End(),
              "Error reading tgameInfo.Moves: Error reading TTurn.p?: Property does not exist"),
        Fails("ChildClassNameWithAControlByte",
              H + B + Hex("00") +
                  Short("T\x07"
                        "Button") +
                  Short("") + End(),
              "Class T?Button not found"),
        Fails("LongestRecordNameShownWholeInAPropertyError",
              H + B + Prop("Name", "") + LongText(std::string(255, 'a')) + Ident("lineSize", "five") + End(),
              "Error reading " + std::string(255, 'a') + ".lineSize: Invalid property value"),

        // A component name is an identifier, which an object stream carries in a short string, so
        // a "Name" longer than 255 bytes is refused, be it made of letters only.
        Reads("NamePropertyOf255LettersTaken",
              H + B + Prop("Name", "") + LongText(std::string(255, 'a')) + ExampleProperties() + End(),
              RecordValues{5, 10, stgdefensive, kExample.turns, std::string(255, 'a')}),
        Fails("NamePropertyOf256LettersRefused",
              H + B + Prop("Name", "") + LongText(std::string(256, 'a')) + ExampleProperties() + End(),
              "Error reading tgameInfo.Name: ''" + std::string(255, 'a') + "...'' is not a valid component name"),
        Fails("NamePropertyClaimingMoreThanTheFileHolds",
              H + B + Prop("Name", "0C 00 00 01 00") + Raw(std::string(300, 'a')) + End(),
              "Error reading tgameInfo.Name: Stream read error"),
    };
}

class ReaderCases : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderCases, GiveTheirValuesOrTheirMessage) {
    const ReaderCase& c = GetParam();
    tgameInfo record;
    try {
        ReadGameData(c.file.data(), c.file.size(), record);
    } catch (const AppError& error) {
        EXPECT_FALSE(c.values) << "failed with: " << error.Message();
        EXPECT_EQ(error.Message(), c.message);
        return;
    }
    ASSERT_TRUE(c.values) << "read, but should fail with: " << c.message;
    EXPECT_EQ(ValuesOf(record), *c.values);
}

INSTANTIATE_TEST_SUITE_P(GameFileReader, ReaderCases, testing::ValuesIn(Cases()), CaseName());

// The record's own list object survives every read; reading only fills it.
TEST(GameFileReader, KeepsTheRecordsOwnTurnList) {
    tgameInfo record;
    const TTurns* list = &record.Moves();
    const Bytes file = ExampleFile();
    ReadGameData(file.data(), file.size(), record);
    EXPECT_EQ(&record.Moves(), list);
    EXPECT_EQ(record.Moves().Count(), 2u);
}

}  // namespace
