// Colour times light, then the fog. TEXTURED is defined for materials with
// a picture; without one there is nothing to sample.
precision highp float;

in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;

uniform vec4 uColor;
uniform vec3 uFogColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif

out vec4 fragColor;

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
    fragColor = vec4(mix(uFogColor, base.rgb * vLight, vFog), base.a);
}
