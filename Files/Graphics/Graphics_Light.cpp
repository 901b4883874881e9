/*
 * Turns light definitions into device structures, keeps them in GR_Lights and passes them to the
 * device's fixed-function lighting. A definition is stored before it is sent, so one made while
 * GR_Device is null is kept, and Light_ApplyAll can send it once a device exists. Pending batches
 * are flushed before a new definition reaches the device.
 */
#include "Files/Graphics/Graphics_Light.h"

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_StateApply.h"

LightTable GR_Lights;

namespace {

// Red comes from the low byte: 0x000080FF gives red 1.0, green about 0.5 and blue 0. The top byte
// is ignored and alpha is 0.
DeviceColourValue DiffuseOf(uint32_t colour) {
    return DeviceColourValue{static_cast<float>(colour & 0xFF) / 255.0f,
                             static_cast<float>(colour >> 8 & 0xFF) / 255.0f,
                             static_cast<float>(colour >> 16 & 0xFF) / 255.0f, 0.0f};
}

void SendMaterialAndAmbient() {
    if (!GR_Device) return;
    // Vertices already handed over are drawn with the lighting they were
    // made under.
    Batch_Flush();
    DeviceMaterial material;
    // Lighting multiplies material by light, so a white material leaves the light colours
    // unscaled.
    material.diffuse = material.ambient = material.specular = DeviceColourValue{1.0f, 1.0f, 1.0f, 1.0f};
    material.emissive = DeviceColourValue{};
    material.power = 1.0f;
    GR_Device->SetMaterial(material);
    // Red and blue change places: the script colour becomes a device colour.
    uint32_t colour = GR_Lights.ambient;
    // Green and the top byte stay in place: 0x00112233 becomes 0x00332211.
    uint32_t device = (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
    RenderState_SetDirect(DRS_AMBIENT, device);
}

void SendLight(int32_t slot) {
    if (!GR_Device) return;
    Batch_Flush();
    GR_Device->SetLight(static_cast<uint32_t>(slot), GR_Lights.device[slot]);
}

}  // namespace

void Light_OnViewChange() {}

void Light_DefineAmbient(uint32_t colour) {
    GR_Lights.ambient = colour;
    GR_Lights.ambientDefined = true;
    SendMaterialAndAmbient();
}

void Light_SetDirectional(int32_t index, float nx, float ny, float nz, uint32_t colour) {
    // The mask keeps the slot within the eight table entries, even for a negative index: 9 gives 1
    // and -1 gives 7.
    int32_t slot = index & 7;
    DeviceLight light;
    light.type = DLIGHT_DIRECTIONAL;
    light.diffuse = DiffuseOf(colour);
    light.direction[0] = nx, light.direction[1] = ny, light.direction[2] = nz;
    GR_Lights.device[slot] = light;
    GR_Lights.deviceDefined[slot] = true;
    SendLight(slot);
}

void Light_SetPoint(int32_t index, float x, float y, float z, float range, uint32_t colour) {
    int32_t slot = index & 7;
    DeviceLight light;
    light.type = DLIGHT_POINT;
    light.diffuse = DiffuseOf(colour);
    light.position[0] = x, light.position[1] = y, light.position[2] = z;
    light.range = range;
    light.attenuation0 = 1.0f;
    // A range of 200 gives 0.005; zero or less gives 0 instead of a division by zero.
    light.attenuation1 = range > 0.0f ? 1.0f / range : 0.0f;
    GR_Lights.device[slot] = light;
    GR_Lights.deviceDefined[slot] = true;
    SendLight(slot);
}

void Light_Enable(int32_t index, bool enable) {
    int32_t slot = index & 7;
    if (!GR_Device) return;
    Batch_Flush();
    GR_Device->LightEnable(static_cast<uint32_t>(slot), enable);
}

void Light_ApplyAll() {
    if (!GR_Device) return;
    if (GR_Lights.ambientDefined) SendMaterialAndAmbient();
    for (int32_t slot = 0; slot < LIGHT_COUNT; slot++) {
        // Slots never defined are skipped, so their default entries are not sent.
        if (GR_Lights.deviceDefined[slot]) SendLight(slot);
        if (GR_Lights.enabled[slot] != 0.0f) GR_Device->LightEnable(static_cast<uint32_t>(slot), true);
    }
}
