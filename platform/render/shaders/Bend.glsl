// The curved world, shared by every vertex shader: a point is lowered (and
// shifted sideways) by the square of its distance along z from the bend
// origin. BendController.cpp holds the same formula for the CPU; keep the
// two identical.
uniform vec3 uBendOrigin;
uniform vec2 uBendCurvature;  // x: sideways shift, y: drop, per unit squared

vec3 BendPoint(vec3 world) {
    float d = world.z - uBendOrigin.z;
    float k = d * d;
    return vec3(world.x + uBendCurvature.x * k, world.y - uBendCurvature.y * k, world.z);
}

// Linear fog by distance along the view: 1 is clear, 0 is only fog.
uniform vec2 uFog;  // x: end distance, y: 1 / (end - start)

float FogFactor(float viewDistance) {
    return clamp((uFog.x - viewDistance) * uFog.y, 0.0, 1.0);
}
