#include "Classes/battle/GameControl.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/alertLayer.h"
#include "Classes/online/Crypto.h"
#include "Classes/online/RegisterLayer.h"
#include "Classes/online/ServiceConfig.h"
#include "Classes/online/ServiceReply.h"
#include "Classes/online/ServiceTrouble.h"
#include "Classes/online/ZVBestScoreLayer.h"

// Nothing here writes to the log: the addresses hold the password or its digest.

namespace cirrus {
namespace {

constexpr int kResultZ = 99;
constexpr int kRefusedRegistrationZ = 101;
constexpr float kRebuildDelay = 0.5f;

enum RegistrationRefusal { kNameTaken = 1001, kBadEmail, kBadAccount, kBadPassword };

std::string_view refusalText(int result) {
    switch (result) {
    case kNameTaken: return "注册失败!用户名已被使用";
    case kBadEmail: return "注册失败!邮箱格式错误";
    case kBadAccount: return "Register fail! Account format is invalid";
    case kBadPassword: return "Register fail! Passward format is invalid";
    default: return "";
    }
}

/// Tells the player when they are not.
bool areFilledIn(const std::string& account, const std::string& password) {
    if (!account.empty() && !password.empty())
        return true;
    director().showMessageBox("Account/passward cannot be empty！~", "Error");
    return false;
}

/// A success that names no account would log the player in as nobody, whose scores the service never takes.
bool isWelcome(const ServiceReply& reply) {
    return reply.succeeded() && !reply.data()["account"].text().empty();
}

void rememberLogin(const ServiceReply& reply) {
    const SaveTogether event;
    stored::accountName.save(reply.data()["account"].text());
    stored::loggedIn.save(1);
}

/// Whether the form that sent the request is still up. A reply that comes after it has gone (the back key,
/// another screen, a battle) still counts, but tells nobody: its dialog would cover whatever runs by then and
/// swallow its touches.
bool takeAskingForm(int request) {
    const RegisterLayer* form = registry().askingForm;
    if (!form || !form->awaits(request))
        return false;
    registry().askingForm = nullptr;
    return form->isRunning();
}

void showResult(std::string_view text, alertLayer::Callback onClose, int z = kResultZ) {
    assets().loadAtlas(RegisterLayer::kAtlas); // the form may be gone by now
    director().runningScene()->add(
        alertLayer::create(RegisterLayer::kBoardFrame, RegisterLayer::kCloseFrame, std::move(onClose), text),
        z, kTagResultAlert);
}

} // namespace

int GameControl::LoginUser(const std::string& account, const std::string& password) {
    if (!areFilledIn(account, password))
        return 0;
    return postAwaited(serviceConfig().url({"customer", "auth", account, Crypto::md5(password)}), Sent::Login,
                       loginCallBack);
}

int GameControl::RegisterUser(const std::string& account, const std::string& password) {
    if (!areFilledIn(account, password))
        return 0;
    const ServiceConfig& service = serviceConfig();
    return postAwaited(
        service.url({"customer", "regist", account, password, service.settings().email, "null"}),
        Sent::Registration, std::bind_front(&GameControl::registerCallBack, this));
}

void GameControl::loginCallBack(int request, const std::string& response) {
    const bool isAsked = takeAskingForm(request);
    const std::optional<ServiceReply> reply = parseOrReportTimeout(response, isAsked);
    if (!reply)
        return;
    if (!isWelcome(*reply)) {
        if (isAsked)
            showResult("Login failed! \nAccount/passward is wrong~!", closeAlertCallBack);
        return;
    }
    rememberLogin(*reply);
    if (isAsked)
        showResult("Congratulate!!!\n Login succesfully!", succeedAlertCallBack);
}

void GameControl::registerCallBack(int request, const std::string& response) {
    const bool isAsked = takeAskingForm(request);
    const std::optional<ServiceReply> reply = parseOrReportTimeout(response, isAsked);
    if (!reply)
        return;
    if (!isWelcome(*reply)) {
        if (isAsked)
            showResult(refusalText(reply->result()), closeAlertCallBack, kRefusedRegistrationZ);
        return;
    }
    const SaveTogether event; // the login and its reward
    rememberLogin(*reply);
    if (isAsked)
        showResult("Congratulate!!! \nRegister succesfully!", succeedAlertCallBack);
    worldRankList.clear();
    RegisterLayer::RegisterSucceed();
}

void GameControl::closeAlertCallBack() {
    director().runningScene()->removeChildByTag(kTagResultAlert);
}

void GameControl::succeedAlertCallBack() {
    closeAlertCallBack();
    RegisterLayer::closeButtonCallBack();
    director().runningScene()->run(act::after(kRebuildDelay, refreshRankCallBack));
}

void GameControl::refreshRankCallBack() {
    if (!registry().bestScoreLayer)
        return;
    // A form that was opened in the meantime would lie unseen under the new board and swallow its touches.
    RegisterLayer::closeButtonCallBack();
    ZVBestScoreLayer::open();
}

} // namespace cirrus
