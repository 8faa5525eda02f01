#pragma once
// The garage: the five showroom tankers in a ring, their ratings and prices, buying with cash, the
// cash video of the insufficient-cash panel, eight paints, and choosing the tanker to drive.
#include <vector>

#include "gameplay/controller/oil_tankar_details.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

class OilTankarSelectionUI : public hm::Component {
  public:
    hm::ClipRef BuySound;
    hm::Ref<hm::AudioSource> audioSource;
    int counter = 0;  // the tanker on show, 0-4
    std::vector<hm::Ref<OilTankarDetails>> tankers;
    hm::Ref<hm::Text> tankerPriceLabel;
    hm::Ref<hm::Image> speedBar;
    hm::Ref<hm::Image> weightBar;
    hm::Ref<hm::Image> engineBar;
    hm::Ref<hm::GameObject> BuyButton;
    hm::Ref<hm::GameObject> PlayButton;
    hm::Ref<hm::GameObject> LockSprite;
    hm::Ref<hm::GameObject> MainPanel;
    hm::Ref<hm::GameObject> GaragePanel;
    hm::Ref<hm::GameObject> LevelsPanel;
    hm::Ref<hm::GameObject> ModesSelectionPanel;
    hm::Ref<hm::GameObject> InsufficentCashPanel;

    void OnEnable() override;
    void Start() override;

    void InformationUpdate();
    void NextTankerButton();
    void PreviousTankerButton();
    void CarBuyButton();
    void CloseInsufficientPael();
    void adcash();
    template <int K>
    void SelectColor() {
        Paint(K);
    }
    void SelectCarButton();
    void BacckToMain();

    // Switches the controller on a garage panel on or off: while off, showing the panel leaves the
    // garage as it was, and its buttons still work.
    static void SwitchOn(const hm::Ref<hm::GameObject>& garagePanel, bool on);

    static void Reflect(hm::ClassBuilder<OilTankarSelectionUI>& c);

  private:
    OilTankarDetails& OnShow();
    bool OnShowOwned();
    void Paint(int paint);
};
