#pragma once
// The 3-D lights' hook after the view matrix changes. The lights keep
// nothing that depends on the camera, so it does nothing; it stays a seam
// for the 3-D drawing.
void Light_OnViewChange();
