#pragma once
// Authored data loaded by resource path ("Config", "PrefabResources"): a described type
// whose fields come from assets/resources/<path>.json:
//   {"type": "Quellbrook.Common.Config", "fields": {"maxLevel": 40}}
#include "platform/core/Object.h"

namespace Platform {

class DataAsset : public Object {
public:
    // Runs once, right after the asset has been read. Raising AssetError here rejects the
    // asset: the load fails naming the resource, and nothing is cached.
    virtual void OnEnable() {}
};

}  // namespace Platform
