// Particles as quads facing the camera, built here from each particle's
// bent centre so the CPU never needs to know the camera: one instance per
// particle, the four corners of one shared strip. A stretched particle
// (speed lines) is drawn long along its screen-space velocity. Bend.glsl
// comes first.
layout(location = 0) in vec3 aCenter;    // world, per particle
layout(location = 1) in vec2 aCorner;    // -1 or +1 on each axis, per corner
layout(location = 3) in vec4 aColor;     // per particle
layout(location = 4) in vec4 aMotion;    // per particle; xyz: world velocity, w: size
layout(location = 5) in float aStretch;  // per particle; extra length per unit of speed

uniform mat4 uView;
uniform mat4 uProjection;

out vec2 vUv;
out vec4 vColor;
out float vFog;

void main() {
    vec4 view = uView * vec4(BendPoint(aCenter), 1.0);
    float halfSize = aMotion.w * 0.5;
    vec2 offset = aCorner * halfSize;
    if (aStretch > 0.0) {
        vec2 velocity = (mat3(uView) * aMotion.xyz).xy;
        float speed = length(velocity);
        vec2 along = speed > 1e-5 ? velocity / speed : vec2(0.0, 1.0);
        vec2 across = vec2(-along.y, along.x);
        offset = across * (aCorner.x * halfSize) + along * (aCorner.y * (halfSize + 0.5 * aStretch * speed));
    }
    view.xy += offset;
    gl_Position = uProjection * view;
    vUv = (aCorner + 1.0) * 0.5;
    vColor = aColor;
    vFog = FogFactor(-view.z);
}
