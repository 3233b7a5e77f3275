#pragma once

#include "Classes/foundation/Singletons.h"

#include <functional>
#include <string>

namespace cirrus {

class LoadingLayer;
class RegisterLayer;
class ServiceReply;
class ZVBaseHero;
class ZVBestScoreLayer;
class ZVBombControl;
class ZVBulletControl;
class ZVCloudLayer;
class ZVEffectControl;
class ZVGame;
class ZVGameUILayer;
class ZVItemControl;
class ZVLvLayer;
class ZVMap;
class ZVSubTitleLayer;
enum kEnemy : int;
enum class Sent;

/// Which screen the player is on, and how the battle stands.
enum kGameState : int {
    kGameStateMain,
    kGameStateSelLv,
    kGameStateSelHero,
    kGameStateShop,
    kGameStateBattle,
    kGameStateWin,
    kGameStateLose,
};

/// One row of the world ranking.
struct S_ZVGAMERANK {
    std::string name; ///< as the board shows it: cut, and on one line
    int score = 0;
    std::string id;
    bool flag = false;   ///< set on the service's rows, clear on the player's own
    std::string account; ///< the whole name, by which the player is recognised
};

/// The registry through which the parts of a battle find each other. It owns none of them: each enters its
/// slot with a `Registration`.
class GameControl {
public:
    static GameControl* SharedGame() { return Singletons::get<GameControl>(); }

    /// Stops the frame loop, the steering, the bullets, the bosses, the items and the overlay's buttons.
    void GamePause();
    void GameContinue();

    /// Resolves every contact of the frame, and moves the items on the way.
    void elementHitControl(float dt);
    void EnemyScoreCompute(kEnemy kind, int score) const;
    void BossScoreCompute(int score) const;

    kGameState gameState = kGameStateMain;
    bool isPause = false;

    ZVGame* game = nullptr;
    ZVMap* map = nullptr;
    ZVLvLayer* lvLayer = nullptr;
    ZVBaseHero* hero = nullptr;
    ZVBulletControl* bulletControl = nullptr;
    ZVGameUILayer* gameUILayer = nullptr;
    ZVBombControl* bombControl = nullptr;
    ZVItemControl* itemControl = nullptr;
    ZVEffectControl* effectControl = nullptr;
    ZVSubTitleLayer* subTitleLayer = nullptr;
    ZVCloudLayer* cloudLayer = nullptr;

    // The requests to the online service, defined in online/. Their replies come to the registry, which
    // outlives every screen. Each request that someone waits for has a number, by which its reply finds the
    // screen that asked, and no other that has come up since; 0 is never one.

    int achieveWorldRankData();
    /// Sends the player's total score, if the player is logged in.
    void upLoadWorldScore(const std::string& score);
    static int LoginUser(const std::string& account, const std::string& password);
    int RegisterUser(const std::string& account, const std::string& password);

    void getWorldRankCallBack(int request, const std::string& response);
    static void loginCallBack(int request, const std::string& response);
    void registerCallBack(int request, const std::string& response);
    void takeRanking(const ServiceReply& reply, bool isAsked);
    /// Hands the rows to the board that asked for them, if it is still the one open.
    void GetLBDataFinished(ZVBestScoreLayer* board);

    /// Sends the request under a spinner on the running scene, and returns its number. The reply takes off
    /// that spinner, wherever it is by then, and never the one of a later request.
    static int postAwaited(std::string url, Sent sent,
                           std::function<void(int request, const std::string& body)> onReply);
    static LoadingLayer& createLoadingLayer();
    static void deleteLoadingLayer(LoadingLayer& spinner);
    static void closeAlertCallBack();
    static void succeedAlertCallBack();
    static void refreshRankCallBack();

    ZVBestScoreLayer* bestScoreLayer = nullptr;
    RegisterLayer* askingForm = nullptr;     ///< the account form whose request is on its way
    std::vector<S_ZVGAMERANK> worldRankList; ///< filled only while a ranking reply is being handled
    int lastRequest = 0;
};

/// Short for `*GameControl::SharedGame()`.
inline GameControl& registry() {
    return *GameControl::SharedGame();
}

} // namespace cirrus
