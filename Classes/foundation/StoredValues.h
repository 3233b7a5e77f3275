#pragma once

#include "Classes/foundation/Campaign.h"
#include "Classes/foundation/Numbers.h"
#include "engine/io/Store.h"

#include <string>

namespace cirrus {

// Everything that outlasts a run is text in the engine's store. A value saved with its digest has the MD5 of
// its text beside it; one that no longer matches was edited outside the game, and is reset when it is read.
// Every save is durable on return, value and digest together, unless a `SaveTogether` holds it.

void saveUserData(const std::string& key, int value, bool withDigest);
int readUserData(const std::string& key, bool withDigest);
void saveUserData_String(const std::string& key, const std::string& text, bool withDigest);
std::string readUserData_String(const std::string& key, bool withDigest);
/// Where the digest of a value is kept.
std::string digestKey(const std::string& key);
/// Whether the value under the key would be read as it stands: it has no digest, or the digest matches it.
bool agreesWithDigest(const engine::Store& store, const std::string& key);

/// While one lives, saves and resets are held; the outermost makes them all durable at once when it ends. An
/// event whose values belong together, such as a purchase and its price, keeps one for its length, so that a
/// game stopped halfway keeps all of the event or none of it.
class SaveTogether {
public:
    SaveTogether();
    ~SaveTogether();
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;

    /// Whether one lives. A flush of the store now, from anywhere, would make part of an event durable.
    static bool isOpen();
};

/// A stored number: its key, whether it has a digest, and its range. One outside the range reads as the
/// nearest inside.
struct StoredInt {
    std::string key;
    bool withDigest = false;
    int least = kSmallestInt;
    int most = kLargestInt;

    int read() const { return std::clamp(readUserData(key, withDigest), least, most); }
    void save(int value) const { saveUserData(key, value, withDigest); }
    bool isSet() const { return read() != 0; }

    /// Adds to the number, within its range, and returns what it has become.
    int add(int amount) const;
};

/// A stored text.
struct StoredText {
    std::string key;
    bool withDigest = false;

    std::string read() const { return readUserData_String(key, withDigest); }
    void save(const std::string& text) const { saveUserData_String(key, text, withDigest); }
};

/// Every key of the game.
namespace stored {

inline constexpr bool kDigest = true;

inline const StoredInt coins{"coinNum", kDigest, 0};
inline const StoredInt bombs{"missilecount", kDigest, 0};
inline const StoredInt escortCalls{"friendplanecount", kDigest, 0};
inline const StoredInt lives{"lifecount", kDigest, 0};
inline const StoredInt revives{"revivecount", kDigest, 0};
inline const StoredInt magnetCharges{"magnetcount", kDigest, 0};
inline const StoredInt shieldCharges{"protectcount", kDigest, 0};
inline const StoredInt doubleCoinCharges{"doubleCoincount", kDigest, 0};
inline const StoredInt totalScore{"score1", kDigest, 0};
inline const StoredInt unlockedLevel{"unlocklv", kDigest, 0, kLevelCount};
inline const StoredInt firstStartDone{"firstgame", kDigest};
StoredInt pilotUnlocked(int pilot);
StoredInt pilotLevel(int pilot);

inline const StoredInt selectedPilot{"selhero"};
inline const StoredInt musicOff{"isplaymusic"};
inline const StoredInt soundOff{"isplaysound"};

inline const StoredText serverDate{"ServerDate", kDigest};
inline const StoredInt loginDay{"LoginDay"};
inline const StoredInt rewardTaken{"isGetReward"};

inline const StoredInt tutorialDone{"testMission"};
inline const StoredInt levelGuideShown{"selLVTeach"};
inline const StoredInt pilotGuideShown{"heroSelTeach"};
inline const StoredInt pilotTaught{"heroTeach"};
inline const StoredInt shopGuideShown{"shopTeach"};

inline const StoredInt loggedIn{"logintanfox"};
inline const StoredText accountName{"tanfoxname"};
StoredInt interaction(int rankingRow);
StoredText interactionTime(int rankingRow);

/// Whether the player is logged in: the flag says so, and names an account. A flag without a name is no
/// login, since the service ranks nobody and takes no score for an empty name.
bool isLoggedIn();

} // namespace stored
} // namespace cirrus
