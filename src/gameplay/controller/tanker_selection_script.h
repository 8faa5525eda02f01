#pragma once
// Shows the tanker chosen in the garage ("SELECTEDTANKER") and hands it to the gameplay controller.
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

class TankerSelectionScript : public hm::Component {
  public:
    // The scene's selector; if none is recorded, the one in the scene, else a new object "Tanker".
    static TankerSelectionScript* Instance();

    std::vector<hm::Ref<hm::GameObject>> Tanker;  // the five models, index = tanker number
    hm::Ref<hm::GameObject> TankerObject;         // the active tanker

    void UpdateTankers();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(hm::ClassBuilder<TankerSelectionScript>& c);

  private:
    static hm::Ref<TankerSelectionScript> instance;
};
