// The ship's resistance module: the module of the resistance library, reading besides
// the short tag that earlier builds wrote where its block lies.
#pragma once

#include "ship/legacy_block_tags.h"
#include "stability/resistance/resistance_module.h"

namespace navo {

class TNavoShipResistanceModule final : public TNavoResistanceModule {
 public:
  using TNavoResistanceModule::TNavoResistanceModule;
  // Reads into the cleared module: what an older file lacks keeps its default.
  void LoadBinary(TNavoFileBuffer& Source) override {
    if (!SkipLegacyBlockTag(Source, "stand-in resistance")) TNavoResistanceModule::LoadBinary(Source);
  }
};

}  // namespace navo
