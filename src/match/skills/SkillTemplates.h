// The templates and pools of the skill objects: floating darts ("dartFloating"),
// forward darts ("dartForward") with their shot effect ("dartEffectShoot"), ink clouds
// ("inkFloating") and chilly waves ("chillyWaveFloating"), and the frost a slowed fish
// shows. Their looks are vector art (content/art/skills) with particles; templates
// build without an art library (headless runs) with every collider and part.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace reef {

class GameObject;
class TemplateRegistry;
struct Pool;

struct SkillTemplates {
    enum Kind { DartFloating, DartForward, DartEffectShoot, InkFloating, ChillyWaveFloating, kKinds };
    static constexpr std::array<std::string_view, kKinds> kPoolNames = {
        "dartFloating", "dartForward", "dartEffectShoot", "inkFloating", "chillyWaveFloating"};
    // Room for every object of a crowded match at once (a rush drops two darts a
    // second and each lasts four), so that the pools do not grow mid-match.
    static constexpr std::array<int, kKinds> kPoolSizes = {64, 16, 16, 40, 40};

    static constexpr float kDartRadius = 0.4f;
    static constexpr float kForwardDartRadius = 0.35f;
    static constexpr float kInkRadius = 1.3f;
    static constexpr float kWaveRadius = 1.25f;
    // Under the fish bodies, above the pick-ups.
    static constexpr int kWaveOrder = 12;
    static constexpr int kDartOrder = 14;
    static constexpr int kInkOrder = 16;
    static constexpr int kFrostOrder = 27;
    static constexpr const char* kChillyEffectName = "ChillyEffect";

    // Art keys.
    static constexpr const char* kDartPlayerKey = "skill_dart_player";
    static constexpr const char* kDartBotKey = "skill_dart_bot";
    static constexpr const char* kDartForwardKey = "skill_dart_forward";
    static constexpr const char* kInkKey = "skill_ink";
    static constexpr const char* kWavePlayerKey = "skill_wave_player";
    static constexpr const char* kWaveBotKey = "skill_wave_bot";
    static constexpr const char* kFrostKey = "skill_frost";

    static void Register(TemplateRegistry& templates);
    static void AppendPools(std::vector<Pool>& pools);
    // The pool of a kind (kept, so that a spawn does no lookup by name).
    static Pool* PoolOf(Kind kind);
    // The frost of the chilly debuff, as an inactive child of a fish's root.
    static void BuildChillyEffect(GameObject& fishRoot);

    static void BuildDartFloating(GameObject& root);
    static void BuildDartForward(GameObject& root);
    static void BuildDartEffectShoot(GameObject& root);
    static void BuildInkFloating(GameObject& root);
    static void BuildChillyWaveFloating(GameObject& root);
};

}  // namespace reef
