// Where gameplay components reach the player data and the game's asset references (the
// application object's datas and assets). The game binds them at start-up to the same data
// assets the application object holds; tests bind their own. Unbound, both read as null.
#pragma once

#include <memory>

namespace Game {

class GameDatas;
struct GameAssets;

class GameplayContext {
public:
    static GameDatas* datas() { return s_datas.get(); }
    static GameAssets* assets() { return s_assets.get(); }
    static void bind(std::shared_ptr<GameDatas> datas, std::shared_ptr<GameAssets> assets) {
        s_datas = std::move(datas);
        s_assets = std::move(assets);
    }
    static void reset() { bind(nullptr, nullptr); }

private:
    static inline std::shared_ptr<GameDatas> s_datas;
    static inline std::shared_ptr<GameAssets> s_assets;
};

} // namespace Game
