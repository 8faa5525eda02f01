#pragma once
// The builders of the scenes around the game's state: the start scene, the loading scene and the
// small scene the second loading behaviour hands over to.

void BuildStartScene();
void BuildLoadingScene();
void BuildSecondLoaderTarget();
