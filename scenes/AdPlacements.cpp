/*
 * Attaches an ad placement to a panel and, on request, builds a loading overlay as a child of that
 * panel and links the two. The caller gets the placement back either way, to adjust it further.
 */
#include "scenes/AdPlacements.h"

#include "ads/DestroyAdsLoadPannel.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"

Adscaller_Kest& AddAdPlacement(platform::Engine& engine, platform::Object& panel,
                               Adscaller_Kest::AdLocation kind, bool withLoadingPanel) {
  auto* placement = panel.AddComponent<Adscaller_Kest>();
  placement->adLocation = kind;
  // Without the overlay AdloadP is left as the component initialised it.
  if (!withLoadingPanel) return *placement;
  platform::Object& loading = UiBuilder::Panel(engine, &panel, panel.Name() + " AdLoading",
                                               {UiBuilder::Anchors::Top, {0, -40}, {320, 64}, {0.5f, 1.0f}},
                                               UiBuilder::Colors::Panel, "pill")
                                  .GetObject();
  UiBuilder::Localize(UiBuilder::Label(engine, &loading, panel.Name() + " AdLoadingText",
                                       {UiBuilder::Anchors::Centre, {0, 0}, {300, 56}},
                                       "Loading ad\xe2\x80\xa6", 28.0f, false),
                      "ads.loading");
  loading.AddComponent<DestroyAdsLoadPannel>();
  // The link is made last, once the overlay has its label and its DestroyAdsLoadPannel.
  placement->AdloadP = &loading;
  return *placement;
}
