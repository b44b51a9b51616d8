#include "match/MatchResult.h"

#include "core/RunReport.h"

namespace reef {

void MatchResult::Report(int matchNumber) const {
    RunReport::Instance().Write("match_end", {{"seconds", seconds},
                                              {"points", points},
                                              {"rank", rank},
                                              {"kills", kills},
                                              {"pickups", pickups},
                                              {"dead", dead},
                                              {"win", win},
                                              {"bosses", bosses},
                                              {"bots_spawned", botsSpawned},
                                              {"deaths", deaths},
                                              {"heads", heads},
                                              {"level", level},
                                              {"revived", revived},
                                              {"interstitial", interstitial},
                                              {"offer", offer},
                                              {"match", matchNumber}});
}

}  // namespace reef
