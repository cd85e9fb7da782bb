// shoals --verify: every kept game played headless and set against its place of the table, or one shared
// recording played to say what it reaches; printed in the run's language.
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Locations.h"
#include "app/RunSetup.h"
#include "app/Runs.h"
#include "records/Highscore.h"
#include "records/KeptGames.h"
#include "run/KeptGameCheck.h"

namespace shoals {
namespace {

template <typename... Args> std::string Format(const std::string& format, Args... args) {
    char line[1024];
    std::snprintf(line, sizeof line, format.c_str(), args...);
    return line;
}

// "reaches 630 and stores the name "Вася" at place 2", or what else the game came to.
std::string WhatItReaches(const GameReached& reached, const GameTexts& texts) {
    if (!reached.Played) return texts[TextId::VerifyNoPlay];
    if (reached.Place == 0) return Format(texts[TextId::VerifyNoName], reached.Score);
    return Format(texts[TextId::VerifyStoredAt], reached.Stored.Score, EntryNameUtf8(reached.Stored).c_str(),
                  int(reached.Place));
}

std::string VerdictLine(const PlaceVerdict& verdict, const GameTexts& texts) {
    std::string line = std::to_string(verdict.Place) + ". ";
    if (verdict.Result == Verdict::Empty) return line + texts[TextId::VerifyEmpty];
    line += EntryNameUtf8(verdict.Entry) + " " + std::to_string(verdict.Entry.Score) + ": ";
    switch (verdict.Result) {
    case Verdict::Verified:
        return line + texts[TextId::VerifyVerified];
    case Verdict::Differs:
        line += texts[TextId::VerifyDiffers] + ": ";
        if (verdict.Changed) line += texts[TextId::VerifyChanged] + "; ";
        return line + WhatItReaches(verdict.Reached, texts);
    case Verdict::NoGame:
        line += texts[TextId::VerifyNotVerified] + ": " + texts[TextId::VerifyNoGame];
        return verdict.Problem.empty() ? line : line + " (" + verdict.Problem + ")";
    case Verdict::Damaged:
        return line + texts[TextId::VerifyNotVerified] + ": " +
               Format(texts[TextId::VerifyDamaged], verdict.Problem.c_str());
    case Verdict::Empty:
        break;
    }
    return line;
}

// The player's own table (never copied from an older place here: checking changes nothing), or --data's.
std::string TableToVerify(const RunConfig& config) {
    return TablePath(config.DataFolder, config.DataDir.empty() ? PlayerTableFile() : "highscore.dat");
}

int VerifyTable(const RunSetup& run, RecordingPlayer& player) {
    const KeptGamesListing listing = ListKeptGames(TableToVerify(run.Config));
    if (!listing.TableProblem.empty()) {
        std::cerr << "shoals: cannot read the high-score table " << listing.TableProblem << std::endl;
        return 1;
    }
    for (const std::string& problem : listing.Index.Problems)
        std::cerr << "shoals: " << problem << std::endl;
    int scores = 0, verified = 0;
    for (const PlaceVerdict& verdict : VerifyKeptGames(listing, player)) {
        std::cout << VerdictLine(verdict, run.Texts) << "\n";
        scores += verdict.Result != Verdict::Empty;
        verified += verdict.Result == Verdict::Verified;
    }
    std::cout << Format(run.Texts[TextId::VerifySummary], verified, scores) << std::endl;
    return verified == scores ? 0 : 1;
}

// A shared recording: what it reaches. One that cannot be read or played to its end is refused as --replay
// refuses it.
int VerifyRecording(const RunSetup& run, RecordingPlayer& player) {
    const GameReached reached = player.PlayFile(run.Config.VerifyFile);
    if (!reached.Problem.empty()) return RefuseInput(reached.Problem);
    std::cout << run.Config.VerifyFile << ": " << WhatItReaches(reached, run.Texts) << std::endl;
    return 0;
}

} // namespace

// Each recording plays in the language it carries; each language's catalog is read once.
RecordingPlayer::TextsOf TextsOfReplays(const std::string& dataFolder) {
    auto known = std::make_shared<std::map<std::string, GameTexts>>();
    const std::string catalogs = FindCatalogFolder(dataFolder);
    return [known, catalogs](const std::string& carried) {
        const std::string language = LanguageOfReplay(carried);
        auto found = known->find(language);
        if (found == known->end()) found = known->emplace(language, ResolveTexts(language, catalogs)).first;
        return found->second;
    };
}

int RunVerify(const RunSetup& run) {
    RecordingPlayer player(run.Config.DataFolder, TextsOfReplays(run.Config.DataFolder));
    return run.Config.VerifyFile.empty() ? VerifyTable(run, player) : VerifyRecording(run, player);
}

} // namespace shoals
